// Student holds an id and a score; main sets score via p.score, *p.score and s->score.
struct Student {
    int id;
    double score;
};

int main()
{
    struct Student s = {1, 90.0};
    struct Student *p = &s;
    p.score = 95.0;
    *p.score = 95.0;
    s->score = 95.0;
    return 0;
}
