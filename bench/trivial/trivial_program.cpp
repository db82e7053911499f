// The floor of a process start: a static program that does nothing, to compare gux-calc's
// whole run with.
int main() {
  return 0;
}
