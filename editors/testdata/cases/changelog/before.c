/* Defines a function that takes no arguments and returns zero. */
int Count(void)
{
    return 0;
}
