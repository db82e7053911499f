# Filters ctest's output (--progress --output-on-failure, read through a pipe) for `make test`:
# a passing test is a progress line that the next one overwrites (on a terminal, tty=1) or
# nothing; a failing test is named with its whole output; every line of ctest's own is cut
# to `width` columns (ctest pads the names of every test to the longest one).
# Variables: tty (1 on a terminal), width (the columns a line may take).
function cut(text) {
  return length(text) > width ? substr(text, 1, width - 3) "..." : text
}
function clear_progress() {
  if (shown) printf "\r\033[K"
  shown = 0
}
BEGIN {
  if (width < 20) width = 100
}
# "    Start 12: Name"
/^ +Start +[0-9]+: / { next }
# "12/1500 Test  #12: Name ........   Passed    0.01 sec"
/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
  count = $1
  line = $0
  sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /, "", line)
  name = line
  sub(/ +\.*( |\*).*$/, "", name)
  result = line
  sub(/^[^*]*\*\*\*/, "", result)
  gsub(/ +/, " ", result)
  blank = 0
  if (line ~ /\*\*\*Skipped|Not Run \(Disabled\)/) {
    clear_progress()
    print cut("skipped " name)
  } else if (line ~ /\*\*\*|Not Run/) {
    clear_progress()
    print cut("FAILED " name ": " result)
  } else if (tty) {
    printf "\r%s\033[K", cut("[" count "] " name)
    shown = 1
  }
  next
}
# The numbered lists of failures and of tests not run: each is named above already.
/^The following tests FAILED:/ { listing = 1; failed = 1; next }
/^The following tests did not run:/ { listing = 1; next }
listing && /^\t/ { next }
{
  if ($0 ~ /^Test project / || $0 ~ /^Total Test time/) next
  if ($0 == "" && (blank || !printed)) next
  clear_progress()
  blank = $0 == ""
  printed = 1
  print
}
END {
  clear_progress()
  if (failed) print cut("Again: cd " build " && ctest --rerun-failed --output-on-failure")
}
