# The hourly count done the way an operator would do it with awk: the peer that horalux is timed
# against. One call per caller record: the first line after the header with "led at " at column 15
# or later counts in the hour of the two characters behind it; lines are then passed over until a
# separator line ("---" in columns 3 to 5).
#
#   mawk -f hourly.awk CALLERS.LOG
NR == 1 { next }
skipping {
  if (substr($0, 3, 3) == "---") skipping = 0
  next
}
{
  at = index(substr($0, 15), "led at ")
  if (at) {
    calls[substr($0, 14 + at + 7, 2) + 0]++
    skipping = 1
  }
}
END {
  for (hour = 0; hour < 24; hour++) {
    printf "%02d %d\n", hour, calls[hour]
    total += calls[hour]
  }
  print "total", total
}
