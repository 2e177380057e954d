#!/usr/bin/env python3
"""The function-length check on small sources: what it counts as a function, and how long."""

import os
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The checker is a script with a dash in its name, so it is loaded from its path, not imported.
SCRIPT = os.path.join(HERE, "..", "..", "tools", "check-function-length.py")
checker = types.ModuleType("check_function_length")
checker.__file__ = SCRIPT
with open(SCRIPT, encoding="utf-8") as source:
    exec(compile(source.read(), SCRIPT, "exec"), checker.__dict__)


def body(lines):
    return "".join(f"    step({i});\n" for i in range(lines))


def found(text):
    """(name, length, marked) of every function the scanner sees in text."""
    return [(name, last - first + 1, marked) for name, first, last, marked in checker.functions(checker.strip(text))]


class Scanner(unittest.TestCase):
    def test_functions_are_found_with_their_names_and_lengths(self):
        cases = [
            ("plain", "int Add(int a, int b) {\n    return a + b;\n}\n", [("Add", 3, False)]),
            ("signature over two lines", "void Draw(int a,\n          int b) const {\n}\n", [("Draw", 3, False)]),
            ("member in a namespace", "namespace A {\nnamespace {\n}\nvoid B::C() {\n}\n}\n", [("B::C", 2, False)]),
            ("inline in a class", "struct S : Base {\n    int f() const override { return 1; }\n};\n", [("f", 1, False)]),
            ("constructor's member initialisers",
             "S::S(int x)\n    : a_(x),\n      b_{x, 2} {\n    run();\n}\n", [("S::S", 5, False)]),
            ("trailing return and noexcept", "auto F() noexcept -> std::vector<int> {\n}\n", [("F", 2, False)]),
            ("default argument in braces", "void G(Opts o = {}) {\n}\n", [("G", 2, False)]),
            ("operator", "bool operator==(A a, A b) {\n}\n", [("operator==", 2, False)]),
            ("extern C", 'extern "C" int Entry(char* d) {\n}\n', [("Entry", 2, False)]),
            ("in an extern C block", 'extern "C" {\nvoid F() {\n}\n}\n', [("F", 2, False)]),
            ("a test", "TEST(Suite, Case) {\n    EXPECT(1);\n}\n", [("TEST(Suite, Case)", 3, False)]),
        ]
        for what, text, expected in cases:
            with self.subTest(what=what):
                self.assertEqual(found(text), expected)

    def test_braces_that_open_no_function_are_passed_over(self):
        text = (
            '#define BLOCK { {\n'
            'const int kTable[] = {1, 2, 3};\n'
            'enum class E { A, B };\n'
            'const char* kText = "void f() {";\n'
            "const char kOpen = '{';\n"
            'const char* kRaw = R"x(int g() { )x";\n'
            "int kMillion = 1'000'000;\n"
            "/* void h() { */\n"
            "// void k() {\n"
            "void Last() {\n    int x[] = {1};\n    if (x[0]) { go(); }\n}\n"
        )
        self.assertEqual(found(text), [("Last", 4, False)])

    def test_a_table_is_marked_by_its_comment_above_or_inside(self):
        above = "// function-length: table\nconst Map& Keys() {\n}\n"
        inside = "const Map& Keys() {  // function-length: table\n}\n"
        self.assertEqual(found(above), [("Keys", 2, True)])
        self.assertEqual(found(inside), [("Keys", 2, True)])


class Check(unittest.TestCase):
    def run_on(self, files, allowed=None):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w") as out:
                    out.write(text)
            saved = dict(checker.ALLOWED)
            checker.ALLOWED.clear()
            checker.ALLOWED.update(allowed or {})
            try:
                return checker.main([root]), checker.long_functions(root)
            finally:
                checker.ALLOWED.clear()
                checker.ALLOWED.update(saved)

    def test_sixty_lines_pass_sixty_one_fail_with_file_and_line(self):
        code, _ = self.run_on({"ui/a.cpp": "void A() {\n" + body(58) + "}\n"})
        self.assertEqual(code, 0)
        code, long = self.run_on({"ui/a.cpp": "\nvoid A() {\n" + body(59) + "}\n"})
        self.assertEqual(code, 1)
        self.assertEqual(long, [("ui/a.cpp", 2, "A", 61)])

    def test_marked_tables_allowed_entries_and_vendored_code_pass(self):
        files = {
            "ui/table.cpp": "// function-length: table\nvoid Rows() {\n" + body(80) + "}\n",
            "core/big.cpp": "void Big() {\n" + body(80) + "}\n",
            "third_party/lib/x.cpp": "void Vendored() {\n" + body(80) + "}\n",
            "build/dev/gen.cpp": "void Generated() {\n" + body(80) + "}\n",
        }
        code, long = self.run_on(files, {"core/big.cpp:Big": "to split"})
        self.assertEqual(code, 0)
        self.assertEqual(long, [("core/big.cpp", 1, "Big", 82)])


if __name__ == "__main__":
    sys.exit(unittest.main())
