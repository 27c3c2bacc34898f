// main prints a greeting through printf and returns zero.
int main()
{
    printf("ÄãºÃ£¬CÓïÑÔ£¡\n");
    return 0;
}
