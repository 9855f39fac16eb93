int Count(void)
{
// 04/12/2002 : Counts nothing yet.                           //
// by Ann Example
    return 0;
}
