#pragma once
// How a language writes its function declarations: each has a reader of its
// own (CDeclarationReader picks it). Languages without one are read as C.

enum class DeclarationSyntax {
    C,           // C and C++ (and what has no reader of its own)
    Python,      // def f(self, a, b=1, *args, c, **kw) -> int:
    Java,        // public <T> List<T> f(@Nullable T a, int... rest) throws E
    CSharp,      // public void F([NotNull] string s, ref int n, params object[] rest)
    JavaScript,  // and TypeScript: function f(a?: T, ...rest), const f = (a) =>, methods
    Go,          // func (r *R) F(a, b int, c ...string) error
    Rust,        // fn f(&self, a: u32, mut b: Vec<T>) -> R
    Kotlin,      // fun <T> String.f(vararg a: T, b: Int = 1): R
    Swift,       // func f(_ a: Int, from b: String = "x") throws -> R
    Ruby,        // def name(a, b = 1, *rest, key:, **opts, &blk), def self.name a, b
    Lua,         // function t:m(a, ...), local function f(a), f = function(a)
    Shell,       // name() {, function name {: no parameters
    R,           // name <- function(a, b = 2, ...)
    Lisp,        // (defun name (a &optional b &rest r)
    Perl,        // sub name {, sub name ($a, $b = 1, @rest) {
    Sql,         // CREATE OR REPLACE FUNCTION name(a integer, b text DEFAULT 'x')
};
