"""Counting checks for the trainer's end-to-end scripts: a failed check is
reported and the script goes on, so one run shows every difference."""

import sys

import pyatspi


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def __call__(self, what, condition):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what}", file=sys.stderr)

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def focused(acc):
    return acc.getState().contains(pyatspi.STATE_FOCUSED)
