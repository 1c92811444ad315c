#!/usr/bin/env python3
"""Checks the client's code (core/, shell/ and the subsystems; tests aside)
for the forms the screen kit retired, and prints each with its file, line and
the kit's way instead. Exits 1 when there is any outside the allow-list.

The allow-list (scripts/one_way_allow.txt) names the files not yet moved onto
the kit, one a line; whoever moves a file deletes its line, so the list ends
empty. A listed file that has none of the forms any more is reported too, so
its line goes with the move.

  check_one_way.py [--root DIR] [--allow FILE]
  check_one_way.py --self-test     plants each form in a copy and expects each refused
"""
import argparse
import os
import re
import sys
import tempfile

CODE_DIRS = ('core', 'shell', 'member', 'home', 'lucky', 'downstairs', 'coinmall', 'earning', 'shopping', 'board')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


class Rule:
    def __init__(self, name, pattern, instead, exempt=()):
        self.name = name
        self.pattern = re.compile(pattern)
        self.instead = instead
        self.exempt = exempt  # folders or files where the form is the kit's own

    def applies_to(self, rel):
        return not any(rel == e or rel.startswith(e + '/') or rel.startswith(e + '.') for e in self.exempt)


RULES = [
    Rule('weak lock',
         r'\b\w*[wW]eak\w*\s*\.\s*lock\s*\(\s*\)'
         r'|\bweakFrom\s*\([^()]*\)\s*\.\s*lock\s*\('
         r'|\bweak_from_this\s*\(\s*\)\s*\.\s*lock\s*\(',
         'guarded(this, ...), memberAction(this, &T::m) or sharedFrom(this) (core/model/weak_self.h)',
         exempt=('core/ui/kit', 'core/model/weak_self.h')),
    Rule('cast of shared_from_this()',
         r'pointer_cast\s*<[^;]*?>\s*\(\s*(shared_from_this|sharedFromThis)\s*\(\s*\)\s*\)',
         'sharedFrom(this) (core/model/weak_self.h)'),
    Rule('status compared by hand',
         r'\bstatus\s*\.\s*status\s*[!=]=',
         "reply.isSuccessful() (the operation's rule in core/net/operations.h)"),
    Rule('function code set outside the catalogue',
         r'\bfunctionCode\s*=(?!=)',
         'the operation of core/net/operations.h, named by the service',
         exempt=('core/net',)),
    Rule('hideHUD() by hand',
         r'(\.|->)\s*hideHUD\s*\(\s*\)|^\s*hideHUD\s*\(\s*\)\s*;',
         'requests().reply/indicated/call or request(this, ...) (core/ui/kit/screen_requests.h)',
         exempt=('core/ui/controllers/base_view_controller', 'core/ui/kit')),
    Rule('BaseHttp::postWithURL outside core/net',
         r'\bBaseHttp\s*::\s*postWithURL\b',
         'HttpBusiness::call or HttpBusiness::post (core/net/http_business.h)',
         exempt=('core/net',)),
]


def code_only(text):
    """The text with comments and the insides of string and character
    literals blanked out (line breaks kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            open_paren = text.find('(', i + 2)
            delim = text[i + 2:open_paren]
            close = ')' + delim + '"'
            j = text.find(close, open_paren)
            j = n if j < 0 else j + len(close)
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def is_test_file(name):
    return '_test' in os.path.basename(name)


def code_files(root):
    for top in CODE_DIRS:
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES) and not is_test_file(name):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/')


def read_allow(path):
    allowed = []
    for raw in open(path, encoding='utf-8'):
        line = raw.split('#', 1)[0].strip()
        if line:
            allowed.append(line)
    return allowed


def findings(root, rel):
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
        lines = code_only(f.read()).split('\n')
    found = []
    for number, line in enumerate(lines, 1):
        for rule in RULES:
            if rule.applies_to(rel) and rule.pattern.search(line):
                found.append((number, rule))
    return found


def check(root, allow_path):
    allowed = set(read_allow(allow_path))
    problems, still_listed = [], set()
    for rel in code_files(root):
        found = findings(root, rel)
        if rel in allowed:
            if found:
                still_listed.add(rel)
            continue
        for number, rule in found:
            problems.append(f'{rel}:{number}: {rule.name}; the kit\'s way: {rule.instead}')
    for rel in sorted(allowed - still_listed):
        problems.append(f'{rel}: listed in {os.path.relpath(allow_path, root)} but has none of the retired forms '
                        '(or is gone): delete its line')
    return problems, len(allowed)


PLANTS = {
    'weak lock': 'void f() { if (auto self = weak.lock()) self->go(); }\n',
    'cast of shared_from_this()': 'auto s = std::dynamic_pointer_cast<Screen>(shared_from_this());\n',
    'status compared by hand': 'if (reply.status.status == "1") go();\n',
    'function code set outside the catalogue': 'param.functionCode = "654";\n',
    'hideHUD() by hand': 'void f(Screen& self) { self.hideHUD(); }\n',
    'BaseHttp::postWithURL outside core/net': 'void f() { BaseHttp::postWithURL(url, form, ok, failed); }\n',
}


def self_test(root):
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, 'member'))
        os.makedirs(os.path.join(tmp, 'scripts'))
        names = []
        for i, (rule, code) in enumerate(PLANTS.items()):
            name = f'member/planted_{i}.cpp'
            names.append((name, rule))
            with open(os.path.join(tmp, name), 'w') as f:
                f.write('// weak.lock() in a comment is no use\nconst char* k = "status.status == 1";\n' + code)
        with open(os.path.join(tmp, 'member', 'allowed.cpp'), 'w') as f:
            f.write(PLANTS['weak lock'])
        allow = os.path.join(tmp, 'scripts', 'one_way_allow.txt')
        with open(allow, 'w') as f:
            f.write('member/allowed.cpp\nmember/gone.cpp\n')
        problems, _ = check(tmp, allow)
    want = [f'{name}:3: {rule};' for name, rule in names]
    want.append('member/gone.cpp: listed in')
    missing = [w for w in want if not any(p.startswith(w) for p in problems)]
    if not missing and len(problems) == len(want):
        print('self-test: every planted form was refused, the listed file let through, the stale line reported:')
        for p in problems:
            print('  ' + p)
        return 0
    print('self-test FAILED: expected exactly\n  ' + '\n  '.join(want) + '\ngot:\n  ' + '\n  '.join(problems))
    return 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--allow', default=os.path.join(here, 'one_way_allow.txt'))
    parser.add_argument('--self-test', action='store_true')
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.root)
    problems, listed = check(args.root, args.allow)
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} finding(s) outside the allow-list')
        return 1
    print(f'the kit\'s one way holds ({listed} file(s) still on the allow-list)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
