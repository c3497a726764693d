#!/usr/bin/env python3
"""Counts a CTest run per GoogleTest case.

The test programs run as shards (several cases per process); each shard writes its cases to
<results>/<test name>.xml. This reads CTest's JUnit report of the run (ctest --output-junit) and,
for every CTest test, the cases of its shard: a case counts as passed, failed or skipped; a
CTest test without a case report (a script, or a shard that crashed before writing it) counts as
one case with CTest's own result, and a shard that failed with no failed case in its report (it
crashed or timed out after a case) adds one failed case. Failed cases are listed by name.

Usage: gtest-summary.py <ctest-junit.xml> <results-dir>
Last line: "<passed> <failed> <skipped>".
"""
import os
import sys
import xml.etree.ElementTree as ET


def shard_cases(path):
    """(passed, failed, skipped, failed names) of one shard's case report, or None."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError):
        return None
    passed = failed = skipped = 0
    names = []
    for case in root.iter("testcase"):
        name = "%s.%s" % (case.get("classname", "?"), case.get("name", "?"))
        if case.get("result") == "suppressed" or case.get("status") == "notrun":
            continue  # a DISABLED_ case
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
            names.append(name)
        elif case.get("result") == "skipped" or case.find("skipped") is not None:
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped, names


def main():
    junit, results = sys.argv[1], sys.argv[2]
    passed = failed = skipped = 0
    names = []
    for test in ET.parse(junit).getroot().iter("testcase"):
        name = test.get("name", "?")
        status = test.get("status", "")
        ok = status not in ("fail", "failed", "error") and test.find("failure") is None
        if status in ("disabled", "notrun", "skipped") or test.find("skipped") is not None:
            if test.find("skipped") is not None and status != "disabled":
                skipped += 1
            elif status == "notrun":
                failed += 1
                names.append(name + " (not run)")
            continue
        cases = shard_cases(os.path.join(results, name + ".xml"))
        if cases is None:
            if ok:
                passed += 1
            else:
                failed += 1
                names.append(name)
            continue
        p, f, s, n = cases
        passed += p
        skipped += s
        failed += f
        names.extend(n)
        if not ok and f == 0:
            failed += 1
            names.append(name + " (ended before its last case: crash or time-out)")
    for n in names:
        print("FAILED case: " + n)
    print("%d %d %d" % (passed, failed, skipped))


if __name__ == "__main__":
    main()
