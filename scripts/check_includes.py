#!/usr/bin/env python3
"""Checks every #include "folder/..." in the source tree against the include
rules (scripts/include_rules.txt). Prints each include that breaks a rule with
its file, line and the rule, and exits 1 when there is any.

  check_includes.py [--root DIR] [--rules FILE]
  check_includes.py --self-test     plants forbidden includes in a scratch tree and expects them refused
"""
import argparse
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')
SKIP_DIRS = {'.git', 'assets', 'docs', 'scripts', 'cmake'}


def read_rules(path):
    groups, allowed, test_allowed, folder_tests, exceptions = {}, {}, set(), {}, {}

    def expand(words):
        out = []
        for w in words:
            if w.startswith('@'):
                if w not in groups:
                    raise SystemExit(f'{path}: unknown group {w}')
                out.extend(groups[w])
            else:
                out.append(w)
        return out

    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        if line.startswith('@'):
            name, _, rest = line.partition('=')
            groups[name.strip()] = expand(rest.split())
        elif line.startswith('except '):
            head, _, rest = line[len('except '):].partition(':')
            targets = rest.split('--', 1)[0].split()
            head = head.strip()
            tests_only = head.endswith('(tests)')
            folder = head[:-len('(tests)')] if tests_only else head
            exceptions.setdefault((folder, tests_only), set()).update(expand(targets))
        else:
            folder, sep, rest = line.partition(':')
            if not sep:
                raise SystemExit(f'{path}:{number}: expected "folder: allowed folders"')
            folder = folder.strip()
            if folder == 'tests':
                test_allowed.update(expand(rest.split()))
            elif folder.endswith('(tests)'):
                folder_tests[folder[:-len('(tests)')]] = set(expand(rest.split()))
            else:
                allowed[folder] = set(expand(rest.split()))
    return allowed, test_allowed, folder_tests, exceptions


def folder_of(path, folders):
    best = None
    for f in folders:
        if path == f or path.startswith(f + '/'):
            if best is None or len(f) > len(best):
                best = f
    return best


def is_test_file(name):
    # Only a test program's own sources; a header follows its folder's rule
    # whatever its name says, so test helpers cannot hide in production folders.
    return os.path.basename(name).endswith('_test.cpp')


def check(root, rules_path, rules_label='scripts/include_rules.txt'):
    allowed, test_allowed, folder_tests, exceptions = read_rules(rules_path)
    folders = set(allowed)
    for targets in list(allowed.values()) + list(folder_tests.values()):
        folders.update(targets)
    folders.update(test_allowed)
    problems = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if not (rel_dir == '.' and (d in SKIP_DIRS or d.startswith('build') or d.startswith('.'))))
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.normpath(os.path.join(rel_dir, name))
            own = folder_of(rel, folders)
            if own is None:
                continue
            test = is_test_file(rel)
            may = {own} | allowed.get(own, set())
            may |= exceptions.get((own, False), set())
            if test:
                may |= test_allowed | folder_tests.get(own, set()) | exceptions.get((own, True), set())
            with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = folder_of(m.group(1), folders)
                    if target is None or target in may:
                        continue
                    listed = ' '.join(sorted(may - {own})) or 'nothing'
                    kind = 'test files of ' if test else ''
                    problems.append(f'{rel}:{number}: includes "{m.group(1)}" but {kind}{own}/ may include only '
                                    f'{listed} (rule of {own} in {rules_label})')
    return problems


def self_test(root, rules_path):
    """Plants forbidden includes in a scratch tree and expects exactly them refused:
    a subsystem header included from core/ui, and sim/ included from a helper
    header in member/ whose name reads like a test's. A real test program in
    member/ may include sim/ and is not refused."""
    plants = {
        'member/screen.h': '#pragma once\n',
        'core/ui/planted.cpp': '#include "core/ui/planted.h"\n#include "member/screen.h"\n',
        'member/x_test_support.h': '#pragma once\n#include "sim/handlers.h"\n',
        'member/x_test.cpp': '#include "member/x_test_support.h"\n#include "sim/handlers.h"\n',
    }
    with tempfile.TemporaryDirectory() as tmp:
        for rel, text in plants.items():
            os.makedirs(os.path.join(tmp, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(tmp, rel), 'w') as f:
                f.write(text)
        problems = check(tmp, rules_path)
    wants = ['core/ui/planted.cpp:2: includes "member/screen.h" but core/ui/ may include only',
             'member/x_test_support.h:2: includes "sim/handlers.h" but member/ may include only']
    if len(problems) == len(wants) and all(p.startswith(w) for p, w in zip(sorted(problems), sorted(wants))):
        print('self-test: the planted includes were refused:\n  ' + '\n  '.join(problems))
        return 0
    print('self-test FAILED: expected exactly the refusals starting with\n  ' + '\n  '.join(wants)
          + '\ngot:\n  ' + '\n  '.join(problems))
    return 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--rules', default=os.path.join(here, 'include_rules.txt'))
    parser.add_argument('--self-test', action='store_true')
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.root, args.rules)
    problems = check(args.root, args.rules)
    for p in problems:
        print(p)
    print(f'{len(problems)} include(s) outside the rules' if problems else 'includes follow the rules')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
