#!/usr/bin/env python3
"""Checks the client's code (core/, services/, shell/, the subsystems, sim/
and app/; tests aside) for the forms the screen kit retired, and prints each
with its file, line and the kit's way instead. Exits 1 when there is any
outside the allow-list.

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

CODE_DIRS = ('core', 'services', 'shell', 'member', 'home', 'lucky', 'downstairs', 'coinmall', 'earning', 'shopping',
             'board', 'sim', 'app')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


class Rule:
    """A retired form: a pattern matched line by line, or `find`, which
    reads the whole (code-only) text and gives the line numbers."""

    def __init__(self, name, pattern, instead, exempt=(), find=None):
        self.name = name
        self.pattern = re.compile(pattern) if pattern else None
        self.find = find
        self.instead = instead
        self.exempt = exempt  # folders or files where the form is the kit's own

    def applies_to(self, rel):
        return not any(rel == e or rel.startswith(e + '/') or rel.startswith(e + '.') for e in self.exempt)

    def lines(self, code_lines, code):
        if self.find:
            return self.find(code)
        return [number for number, line in enumerate(code_lines, 1) if self.pattern.search(line)]


IDENT = re.compile(r'[A-Za-z_]\w*')
# Words after which "[" opens a lambda, not a subscript.
EXPRESSION_WORDS = ('return', 'co_return', 'co_yield', 'throw', 'else', 'case')
CLOSERS = {'(': ')', '[': ']', '{': '}'}


def matching(code, i):
    """The index just past the bracket that closes the one at code[i], or -1."""
    depth = []
    n = len(code)
    while i < n:
        c = code[i]
        if c in CLOSERS:
            depth.append(CLOSERS[c])
        elif c in ')]}':
            if not depth or depth.pop() != c:
                return -1
            if not depth:
                return i + 1
        i += 1
    return -1


def opens_lambda(code, i):
    """Whether the "[" at code[i] begins a lambda's captures."""
    if code.startswith('[[', i) or (i > 0 and code[i - 1] == '['):
        return False  # an attribute
    j = i - 1
    while j >= 0 and code[j].isspace():
        j -= 1
    if j < 0:
        return True
    if code[j] in ')]':
        return False
    if code[j].isalnum() or code[j] == '_':
        k = j
        while k >= 0 and (code[k].isalnum() or code[k] == '_'):
            k -= 1
        return code[k + 1:j + 1] in EXPRESSION_WORDS
    return True


def lambda_body(code, after_captures):
    """The (start, end) of the body of a lambda whose captures end at
    `after_captures`, or None when what follows is no lambda."""
    i, n = after_captures, len(code)
    while i < n and code[i].isspace():
        i += 1
    if i < n and code[i] == '<':  # template parameters
        close = code.find('>', i)
        if close < 0:
            return None
        i = close + 1
        while i < n and code[i].isspace():
            i += 1
    if i < n and code[i] == '(':
        i = matching(code, i)
        if i < 0:
            return None
    # Specifiers and a trailing return type, up to the body.
    while i < n and code[i] != '{':
        if code[i] in ';,)]}':
            return None
        if code[i] in '([':
            i = matching(code, i)
            if i < 0:
                return None
            continue
        i += 1
    if i >= n:
        return None
    end = matching(code, i)
    return None if end < 0 else (i, end)


def captured_names(captures):
    """The names a lambda's capture list binds (not `this`, `=` or `&`)."""
    names, depth, item = [], 0, ''
    for c in captures + ',':
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        if c == ',' and depth == 0:
            match = IDENT.match(item.strip().lstrip('&').lstrip('.').strip())
            if match and match.group(0) != 'this':
                names.append(match.group(0))
            item = ''
        else:
            item += c
    return names


def captured_weak_locks(code):
    """The lines where a lambda locks a name it captured (`name.lock()`,
    `name->lock()`): a lock-and-check written by hand."""
    found = set()
    for intro in re.finditer(r'\[', code):
        i = intro.start()
        if not opens_lambda(code, i):
            continue
        close = matching(code, i)
        if close < 0:
            continue
        names = captured_names(code[i + 1:close - 1])
        if not names:
            continue
        body = lambda_body(code, close)
        if not body:
            continue
        lock = re.compile(r'\b(?:' + '|'.join(map(re.escape, names)) + r')\s*(?:\.|->)\s*lock\s*\(\s*\)')
        for hit in lock.finditer(code, body[0], body[1]):
            found.add(code.count('\n', 0, hit.start()) + 1)
    return sorted(found)


RULES = [
    Rule('weak lock',
         r'\b\w*[wW]eak\w*\s*\.\s*lock\s*\(\s*\)'
         r'|\bweakFrom\s*\([^()]*\)\s*\.\s*lock\s*\('
         r'|\bweak_from_this\s*\(\s*\)\s*\.\s*lock\s*\(',
         'guarded(this, ...), memberAction(this, &T::m) or sharedFrom(this) (core/model/weak_self.h)',
         exempt=('core/ui/kit', 'core/model/weak_self.h')),
    Rule('captured weak lock', None,
         'guarded(weak, ...) or memberAction(this, &T::m) (core/model/weak_self.h)',
         exempt=('core/ui/kit', 'core/model/weak_self.h'), find=captured_weak_locks),
    Rule('cast of shared_from_this()',
         r'pointer_cast\s*<[^;]*?>\s*\(\s*(shared_from_this|sharedFromThis)\s*\(\s*\)\s*\)',
         'sharedFrom(this) (core/model/weak_self.h)'),
    Rule('status compared by hand',
         r'\bstatus\s*\.\s*status\s*[!=]=',
         "reply.isSuccessful() (the operation's rule in core/net/operations.h)"),
    Rule('function code set outside the catalogue',
         r'\bfunctionCode\s*=(?!=)',
         'the operation of core/net/operations.h, named by the service',
         exempt=('core/net', 'sim')),  # the stand-in reads the code off the request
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
    code = '\n'.join(lines)
    found = []
    for rule in RULES:
        if rule.applies_to(rel):
            found.extend((number, rule) for number in rule.lines(lines, code))
    return sorted(found, key=lambda f: f[0])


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

# A captured weak name locked in its lambda, in each kind of folder and in
# each form.
CAPTURED_PLANTS = {
    'core/model/planted_capture.cpp': 'void f() {\n  post([alive = weak_from_this()] { if (auto m = alive.lock()) m->fill(); });\n',
    'home/page/planted_capture.cpp':
        'auto f(std::weak_ptr<ui::View> strip) {\n  return [strip](bool) {\n    if (auto s = strip.lock()) s->hide();\n  };\n}\n',
    'services/home/planted_capture.cpp':
        'void f(const std::shared_ptr<std::weak_ptr<Model>>& held) {\n  run([&held]() mutable {\n'
        '    if (held->lock()) go(); });\n}\n',
    'sim/planted_capture.cpp': 'void f(std::weak_ptr<int> token) {\n  after(1, [token, n = 2] {\n    token.lock();\n  });\n}\n',
    'app/planted_capture.cpp':
        'void f(std::weak_ptr<ui::Window> keyBefore) {\n  button->addTarget(nullptr, [keyBefore](ui::Control&) {\n'
        '    if (auto key = keyBefore.lock()) key->makeKeyWindow(); }, kTouchUp);\n}\n',
}

# Forms that stay: a weak member locked outside any lambda, a lambda that
# locks what it did not capture, the guards, subscripts and attributes, and
# the kit's own guards.
LEGAL = {
    'member/legal.cpp':
        'void f() {\n  auto picture = goodImgView.lock();\n  run([picture] { picture->show(); auto b = bar.lock(); });\n'
        '  run(guarded(alive, [](Model& m) { m.fill(); }));\n  int a[3]; a[0] = 1; auto g = [] { return 1; };\n}\n'
        '[[nodiscard]] int h();\n',
    'core/ui/kit/guard.h': 'auto g(std::weak_ptr<T> held) { return [held] { if (auto o = held.lock()) o->go(); }; }\n',
}


def self_test(root):
    with tempfile.TemporaryDirectory() as tmp:
        def plant(name, code):
            os.makedirs(os.path.dirname(os.path.join(tmp, name)), exist_ok=True)
            with open(os.path.join(tmp, name), 'w') as f:
                f.write(code)

        os.makedirs(os.path.join(tmp, 'scripts'))
        want = []
        for i, (rule, code) in enumerate(PLANTS.items()):
            name = f'member/planted_{i}.cpp'
            want.append(f'{name}:3: {rule};')
            plant(name, '// weak.lock() in a comment is no use\nconst char* k = "status.status == 1";\n' + code)
        for name, code in CAPTURED_PLANTS.items():
            code = '// [alive] { alive.lock(); } in a comment is no use\n' + code
            line = next(n for n, text in enumerate(code.split('\n'), 1) if n > 1 and 'lock()' in text)
            want.append(f'{name}:{line}: captured weak lock;')
            plant(name, code)
        for name, code in LEGAL.items():
            plant(name, code)
        plant('member/allowed.cpp', PLANTS['weak lock'])
        allow = os.path.join(tmp, 'scripts', 'one_way_allow.txt')
        with open(allow, 'w') as f:
            f.write('member/allowed.cpp\nmember/gone.cpp\n')
        problems, _ = check(tmp, allow)
    want.append('member/gone.cpp: listed in')
    missing = [w for w in want if not any(p.startswith(w) for p in problems)]
    if not missing and len(problems) == len(want):
        print('self-test: every planted form was refused, the legal forms and the listed file let through, '
              'the stale line reported:')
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
