// Calls an empty sortArray on a five-element array written with empty brackets.
void sortArray(int a[], int n) { }
int main()
{
    int s[5] = {5, 4, 3, 2, 1};
    sortArray(s[], 5);
}
