#!/usr/bin/env python3
"""Writes the sample board's caller log: a few hundred made-up calls over several weeks.

Every name, town and number in it is invented. Run it again to remake board/SF/WORK/CALLERS.LOG;
the seed keeps the file the same from run to run.
"""
import datetime
import random
import os
import sys

FIRST = ["Ada", "Bram", "Cleo", "Dov", "Elna", "Fitz", "Greta", "Hal", "Ines", "Jory",
         "Kesh", "Lumi", "Milo", "Nell", "Oren", "Pia", "Quill", "Rue", "Sten", "Tova"]
LAST = ["Ashgrove", "Brindle", "Copperfield", "Dunmore", "Elkwood", "Fenwick", "Gorse",
        "Hollins", "Ivel", "Juniper", "Kestrel", "Larkspur", "Marrow", "Nettle", "Oakhurst"]
TOWNS = ["Millbrook", "Stonebridge", "Fernvale", "Duskwater", "Harrow Hill", "Quarry End"]
BAUDS = ["2400", "9600", "14400", "28800"]
# Relative weight of each hour of the day: quiet mornings, busy evenings.
HOUR_WEIGHTS = [4, 3, 2, 1, 1, 1, 1, 2, 3, 3, 4, 4, 5, 5, 5, 6, 7, 9, 11, 13, 14, 13, 10, 7]


def main(path):
    rng = random.Random(1997)
    start = datetime.datetime(2026, 10, 26, 0, 4, 11)
    lines = ["%-36s%s on %s" % ("=== Cedar Hollow BBS - log opened",
                                start.strftime("%H:%M:%S"), start.strftime("%m-%d-%y"))]
    caller = 4211
    for day in range(42):
        date = start + datetime.timedelta(days=day)
        for _ in range(rng.randint(4, 11)):
            hour = rng.choices(range(24), HOUR_WEIGHTS)[0]
            minute, second = rng.randrange(60), rng.randrange(60)
            name = "%s %s" % (rng.choice(FIRST), rng.choice(LAST))
            lines += [
                "CALLER  %d" % caller,
                "  Name    : %-22s From : %s" % (name, rng.choice(TOWNS)),
                "  Baud    : %-6s Node 1" % rng.choice(BAUDS),
                "    Connection called at %02d:%02d:%02d on %s" % (hour, minute, second, date.strftime("%m-%d-%y")),
                "  Time on : %d min   Files down : %d" % (rng.randint(2, 60), rng.randint(0, 5)),
                "  " + "-" * 62,
            ]
            caller += 1
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    # The bundled board lies beside this script, wherever it is run from.
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "board", "SF", "WORK", "CALLERS.LOG"))
