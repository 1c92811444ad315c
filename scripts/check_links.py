#!/usr/bin/env python3
"""Checks the link graph of a configured build against the include rules
(scripts/include_rules.txt): a target may link a library of the project only
if its own folder may include that library's folder. Prints each link that
breaks a rule and exits 1 when there is any.

The graph is the file that the configure step writes (link_graph.tsv in the
build folder, see nuvrel_write_link_graph in cmake/Nuvrel.cmake): one target a
line with its name, type, the folder of its CMakeLists.txt, its sources and its
direct link dependencies. Libraries that are not targets of the project
(GoogleTest, OpenSSL, ...) are not checked.

A target's folders are those of its sources under the rules (the longest
matching rule, as for includes), or the folder of its CMakeLists.txt when it
has no sources. It may link what any of its sources may include; a test
program's source (a test file by the include checker's measure) also what the
"tests" rule lists. A library may be linked only by a target that may include
every folder its sources lie in: linking a folder's whole library is not
allowed where only one of its subfolders is.

  check_links.py --graph FILE [--root DIR] [--rules FILE]
  check_links.py --graph FILE --self-test   plants forbidden links and expects their refusal
"""
import argparse
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_includes import SOURCE_SUFFIXES, folder_of, is_test_file, read_rules  # noqa: E402

LINK_ONLY = re.compile(r'^\$<LINK_ONLY:([^<>]+)>$')


class Target:
    def __init__(self, name, kind, folder, sources, links):
        self.name, self.kind, self.folder = name, kind, folder
        self.sources, self.links = sources, links


def read_graph(path, root):
    """Targets by name; sources made relative to root, those outside it (generated files) dropped."""
    root = os.path.abspath(root)
    targets = {}
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if not line:
            continue
        fields = line.split('\t')
        if len(fields) != 5:
            raise SystemExit(f'{path}:{number}: expected 5 tab-separated fields, got {len(fields)}')
        name, kind, folder, sources, links = fields
        folder = os.path.normpath(folder) if folder else '.'
        rel_sources = []
        for s in filter(None, sources.split(';')):
            if '$<' in s:
                continue
            full = s if os.path.isabs(s) else os.path.join(root, folder, s)
            rel = os.path.relpath(os.path.normpath(full), root)
            if not rel.startswith('..'):
                rel_sources.append(rel)
        deps = []
        for d in filter(None, links.split(';')):
            m = LINK_ONLY.match(d)
            if m:
                d = m.group(1)
            # "::@(dir)" marks links added from another folder's CMakeLists.txt.
            if d.startswith('::@') or '$<' in d:
                continue
            deps.append(d)
        targets[name] = Target(name, kind, folder, rel_sources, deps)
    return targets


def unit(key):
    """A rule may name a single file; its header and its source are one unit."""
    return os.path.splitext(key)[0] if key.endswith(SOURCE_SUFFIXES) else key


def shown(key):
    return key if key.endswith(SOURCE_SUFFIXES) else key + '/'


def check(targets, rules_path, rules_label='scripts/include_rules.txt'):
    allowed, test_allowed, folder_tests, exceptions = read_rules(rules_path)
    folders = set(allowed)
    for listed in list(allowed.values()) + list(folder_tests.values()):
        folders.update(listed)
    folders.update(test_allowed)

    def places(target):
        """(rule folder, whether a test file) of each source, or of the CMakeLists.txt folder."""
        found = []
        for s in target.sources:
            own = folder_of(s, folders)
            if own is not None:
                found.append((own, target.kind == 'EXECUTABLE' and is_test_file(s)))
        if not target.sources:
            own = folder_of(target.folder, folders)
            if own is not None:
                found.append((own, False))
        return found

    def may_link(target):
        may = set()
        for own, test in places(target):
            may |= {own} | allowed.get(own, set()) | exceptions.get((own, False), set())
            if test:
                may |= test_allowed | folder_tests.get(own, set()) | exceptions.get((own, True), set())
        return {unit(f) for f in may}

    problems = []
    for target in sorted(targets.values(), key=lambda t: t.name):
        own = places(target)
        if not own:
            continue
        may = may_link(target)
        for dep_name in target.links:
            dep = targets.get(dep_name)
            if dep is None or dep_name == target.name:
                continue
            outside = sorted({f for f, _ in places(dep) if unit(f) not in may})
            if not outside:
                continue
            mine = ', '.join(sorted({shown(f) for f, _ in own}))
            tests = ' and "tests"' if any(test for _, test in own) else ''
            problems.append(f'{target.name} -> {dep_name}: {dep_name} builds {", ".join(shown(f) for f in outside)}, '
                            f'which the rule of {mine}{tests} in {rules_label} does not list')
    return problems


SELF_TEST_RULES = '''\
@low = platform/base core/net
platform/base:
core/net: platform/base
earning/service: @low
earning: earning/service @low
board: earning/service @low
sim: @low
sim/fixture.h: sim @low
sim/fixture.cpp: sim sim/fixture.h @low
except board: sim -- being removed
tests: sim sim/fixture.h
'''

# (name, type, CMakeLists.txt folder, sources, links)
SELF_TEST_GRAPH = [
    ('platform_base', 'STATIC_LIBRARY', 'platform/base', ['platform/base/value.cpp'], []),
    ('core_net', 'STATIC_LIBRARY', 'core/net', ['core/net/http.cpp'], ['platform_base', 'OpenSSL::Crypto']),
    ('earning_service', 'STATIC_LIBRARY', 'earning/service', ['earning/service/score.cpp'], ['core_net']),
    # The earning library still compiles its service folder: board may not link it whole.
    ('earning', 'STATIC_LIBRARY', 'earning', ['earning/service/score.cpp', 'earning/coins.cpp'], ['core_net']),
    ('board', 'STATIC_LIBRARY', 'board', ['board/topic.cpp'], ['earning_service', 'earning', 'sim', 'sim_fixture']),
    ('sim', 'STATIC_LIBRARY', 'sim', ['sim/handlers.cpp'], ['core_net', 'ZLIB::ZLIB']),
    ('sim_fixture', 'STATIC_LIBRARY', 'sim', ['fixture.cpp'], ['sim']),
    # A test program may link the test support; its library may not.
    ('core_net_test', 'EXECUTABLE', 'core/net', ['core/net/http_test.cpp'], ['core_net', 'sim', 'sim_fixture']),
    ('core_net_extra', 'STATIC_LIBRARY', 'core/net', ['core/net/extra.cpp'], ['sim']),
    # A library without sources answers for the folder of its CMakeLists.txt.
    ('earning_empty', 'INTERFACE_LIBRARY', 'earning', [], ['board']),
    # A folder without a rule is not checked, as for includes.
    ('fuzz_tool', 'EXECUTABLE', 'fuzz', ['fuzz/tool.cpp'], ['earning']),
    # The planted one: the lowest library linking one above it.
    ('platform_base_planted', 'STATIC_LIBRARY', 'platform/base', ['platform/base/planted.cpp'],
     ['$<LINK_ONLY:core_net>']),
]
SELF_TEST_REFUSED = {
    'board -> earning': 'earning/',
    'board -> sim_fixture': 'sim/fixture.cpp',
    'core_net_extra -> sim': 'sim/',
    'earning_empty -> board': 'board/',
    'platform_base_planted -> core_net': 'core/net/',
}


def write_graph(path, root, rows):
    """As CMake writes it: sources given with a folder absolute, bare names relative to the target's folder."""
    with open(path, 'w', encoding='utf-8') as f:
        for name, kind, folder, sources, links in rows:
            sources = [os.path.join(root, s) if '/' in s else s for s in sources]
            f.write('\t'.join([name, kind, folder, ';'.join(sources), ';'.join(links)]) + '\n')


def self_test(graph_path, root, rules_path):
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        rules = os.path.join(tmp, 'rules.txt')
        with open(rules, 'w', encoding='utf-8') as f:
            f.write(SELF_TEST_RULES)
        graph = os.path.join(tmp, 'graph.tsv')
        write_graph(graph, tmp, SELF_TEST_GRAPH)
        problems = check(read_graph(graph, tmp), rules, 'rules.txt')
        got = {p.split(':', 1)[0]: p for p in problems}
        for edge, folder in SELF_TEST_REFUSED.items():
            if edge not in got or folder not in got[edge].split(' builds ', 1)[1].split(', which')[0]:
                failed.append(f'expected a refusal of {edge} naming {folder}')
        failed += [f'unexpected refusal: {p}' for e, p in got.items() if e not in SELF_TEST_REFUSED]

        # The same on the build's own graph: a planted link from core/net up to
        # the member library is refused under the project's rules.
        if graph_path:
            targets = read_graph(graph_path, root)
            if 'core_net' in targets and 'member' in targets:
                before = set(check(targets, rules_path))
                targets['core_net'].links.append('member')
                planted = [p for p in check(targets, rules_path) if p not in before]
                if len(planted) != 1 or not planted[0].startswith('core_net -> member:'):
                    failed.append('expected the planted core_net -> member to be refused, got: ' + repr(planted))
                else:
                    problems.append(planted[0])
            else:
                failed.append(f'{graph_path} has no core_net and member to plant a link between')
    if failed:
        print('self-test FAILED:\n  ' + '\n  '.join(failed))
        return 1
    print('self-test: the planted links were refused:\n  ' + '\n  '.join(problems))
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument('--graph', help='link_graph.tsv of a configured build folder')
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--rules', default=os.path.join(here, 'include_rules.txt'))
    parser.add_argument('--self-test', action='store_true')
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.graph, args.root, args.rules)
    if not args.graph:
        parser.error('--graph is needed (link_graph.tsv in a configured build folder)')
    problems = check(read_graph(args.graph, args.root), args.rules)
    for p in problems:
        print(p)
    print(f'{len(problems)} link(s) outside the rules' if problems else 'links follow the rules')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
