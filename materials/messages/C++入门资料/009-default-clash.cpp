// draw(int, int = 0) and draw(int) both accept the call draw(5).
void draw(int size, int color = 0) { }
void draw(int size) { }
int main()
{
    draw(5);
    return 0;
}
