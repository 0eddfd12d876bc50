#!/usr/bin/env python3
# Converts colours through the links that the shipped link settings built, with Little
# CMS's transicc, and checks what comes out. Usage: check_links.py <folder of the built
# profiles>; link1.icc (cmyk.icc to fogra28.icc), link2.icc (back), direct.icc (link1
# then link2 in one), g7.icc and tvi.icc (linearisations) must lie there.
import itertools, subprocess, sys
out = sys.argv[1]
problems = []
def transicc(args, rows):
    text = "".join(" ".join("%.4f" % v for v in r) + "\n" for r in rows)
    done = subprocess.run(["transicc", "-n"] + args, input=text, capture_output=True, text=True)
    values = []
    for line in done.stdout.splitlines():
        try:
            values.append([float(v) for v in line.split()])
        except ValueError:
            pass
    values = [v for v in values if v]
    if done.returncode != 0 or len(values) != len(rows):
        raise SystemExit("transicc %s failed: %s" % (" ".join(args), done.stderr.strip()[-200:]))
    return values
def de(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5
grid = [list(c) for c in itertools.product([0, 25, 50], [0, 25, 50], [0, 25, 50], [0, 30])]
def lab(profile, rows):
    return transicc(["-t1", "-i" + out + "/" + profile, "-o*Lab"], rows)
def link(name, rows):
    return transicc(["-l" + out + "/" + name], rows)
def inRange(name, rows):
    if any(v < -0.01 or v > 100.01 for r in rows for v in r):
        problems.append("%s gives device values outside 0..100" % name)
# A device link keeps the colour: what the source printer prints, the destination
# prints from the converted values (moderate tints, inside both gamuts).
for name, source, destination, bound in (("link1.icc", "cmyk.icc", "fogra28.icc", 2.0),
                                         ("link2.icc", "fogra28.icc", "cmyk.icc", 2.0)):
    converted = link(name, grid)
    inRange(name, converted)
    errors = [de(a, b) for a, b in zip(lab(source, grid), lab(destination, converted))]
    average = sum(errors) / len(errors)
    print("%s: average dE76 %.2f, max %.2f" % (name, average, max(errors)))
    if average > bound:
        problems.append("%s: average dE76 %.2f above %.1f" % (name, average, bound))
    if max(converted[0]) > 0.5:
        problems.append("%s puts ink on paper white: %s" % (name, converted[0]))
# The direct link is its two links in one.
direct = link("direct.icc", grid)
chained = link("link2.icc", link("link1.icc", grid))
worst = max(abs(a - b) for r, s in zip(direct, chained) for a, b in zip(r, s))
print("direct.icc: largest difference from link1 then link2 %.2f" % worst)
if worst > 1.0:
    problems.append("direct.icc differs from link1 then link2 by %.2f" % worst)
# A linearisation keeps paper, solids and the order of each ink's ramp.
moves = {}
for name in ("g7.icc", "tvi.icc"):
    for ink in range(4):
        ramp = [[v if c == ink else 0 for c in range(4)] for v in range(0, 101, 5)]
        values = link(name, ramp)
        inRange(name, values)
        own = [r[ink] for r in values]
        if abs(own[0]) > 0.5 or abs(own[-1] - 100) > 0.5:
            problems.append("%s ink %d: paper %.2f, solid %.2f" % (name, ink, own[0], own[-1]))
        if any(b < a - 0.01 for a, b in zip(own, own[1:])):
            problems.append("%s ink %d: the ramp falls: %s" % (name, ink, own))
        print("%s ink %d: %s" % (name, ink, " ".join("%.0f" % v for v in own)))
        moves[name] = max(moves.get(name, 0.0), max(abs(v - 5 * i) for i, v in enumerate(own)))
# FOGRA39's tone values are not those of the ISO curve the shipped setting aims at:
# a link that moves nothing has not corrected anything.
if moves.get("tvi.icc", 0.0) < 0.5:
    problems.append("tvi.icc moves no tone value (largest move %.2f)" % moves.get("tvi.icc", 0.0))
for p in problems:
    print("FAIL: " + p)
sys.exit(1 if problems else 0)
