// gux-calc: computes a saved data set from the command line.
int main() { return 2; }
