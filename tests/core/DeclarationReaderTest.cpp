// The declarations of the languages with readers of their own (Python, Java,
// C#, JavaScript and TypeScript, Go, Rust, Kotlin, Swift, Ruby, Lua, the
// shell, R, Lisp, Perl, SQL): the parameters they name, and the lines of the
// declaration at a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "declarations/ArgumentParser.h"
#include "declarations/CDeclarationReader.h"
#include "languages/CLanguageTable.h"
#include "tests/support/RealDeclarations.h"
#include "tests/support/RealLanguageDeclarations.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

using Syntax = DeclarationSyntax;

// One row of a table: a declaration and the arguments that a reader for its syntax has to give. It
// stays a plain aggregate so that the tables below can be written as nested braces.
struct ReadCase {
    Syntax syntax;
    std::string declaration;
    // In the order of the declaration, since the lists are compared as they stand. It is empty
    // both where the parameter list is empty and where it names nothing, as with "func
    // handler(http.ResponseWriter, *http.Request)".
    std::vector<std::string> arguments;
};

// Builds a new reader for each row, so no row can depend on what an earlier one read. EXPECT
// rather than ASSERT lets the remaining rows run after a failure, and the declaration is printed
// because the rows have no names of their own.
void ExpectArguments(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.arguments, CDeclarationReader(c.syntax).Arguments(c.declaration)))
            << Visible(c.declaration);
    }
}

// A comma parts parameters only outside brackets, strings and a lambda's own list: "key=lambda a,
// b: (a, b), *, reverse=False" gives key and reverse, not b. The bare markers "*" and "/" are
// dropped while "*args" keeps its star. self and cls are left out only in first place, so "def
// other(a, self)" still gives both. Parentheses in decorators, comments and triple-quoted strings
// must not be taken for the list or its end.
TEST(DeclarationReader, NamesTheParametersOfPython) {
    ExpectArguments({
        {Syntax::Python, "def f(self, a, b=1, *args, c, **kw) -> int:", {"a", "b", "*args", "c", "**kw"}},
        {Syntax::Python, "def make(cls, /, source, *, strict=False):", {"source", "strict"}},
        {Syntax::Python, "async def fetch(url: str, *, timeout: float = 1.5) -> bytes:", {"url", "timeout"}},
        {Syntax::Python, "def g(a: Dict[str, int] = {'x,y': 1}, b: 'A, B' = f(1, 2)):", {"a", "b"}},
        {Syntax::Python, "def h(key=lambda a, b: (a, b), *, reverse=False):", {"key", "reverse"}},
        {Syntax::Python,
         "@app.route('/x', methods=['GET'])\n@login_required\ndef view(request, pk):",
         {"request", "pk"}},
        {Syntax::Python,
         "def parse(\n    text,  # the input (\n    length=-1,\n):\n    return 1",
         {"text", "length"}},
        {Syntax::Python, "def s(fmt=\"\"\"(\n\"\"\", sep='\\''):", {"fmt", "sep"}},
        {Syntax::Python, "def nothing():", {}},
        {Syntax::Python, "def method(self):", {}},
        {Syntax::Python, "def other(a, self):", {"a", "self"}},
        {Syntax::Python, "def first[T](items: list[T]) -> T:", {"items"}},
        // A backslash before the line end joins the lines (traceback.print_exception).
        {Syntax::Python,
         "def print_exception(exc, /, value=_sentinel, tb=_sentinel, limit=None, \\\n"
         "                    file=None, chain=True):",
         {"exc", "value", "tb", "limit", "file", "chain"}},
    });
}

// The name is what remains after annotations, modifiers, type and default are taken away, so "int
// y[]" gives y and "ref int n" gives n. "this" has two meanings here: the Java receiver
// "Outer.Inner this" is no argument, but in C# it only marks the first parameter, and source is
// kept. In the C# string @"C:\x""(" the backslash escapes nothing and the doubled quote does not
// end the string, so its "(" opens nothing.
TEST(DeclarationReader, NamesTheParametersOfJavaAndCSharp) {
    ExpectArguments({
        {Syntax::Java,
         "@Override\npublic <T extends Comparable<? super T>> List<T> sort(@Nullable final List<T> list,\n"
         "        Comparator<? super T> c, String... rest) throws IOException {",
         {"list", "c", "rest"}},
        {Syntax::Java, "public Point(int x, int y[]) {", {"x", "y"}},
        {Syntax::Java, "record Range(int lo, int hi) {}", {"lo", "hi"}},
        {Syntax::Java, "void m(Outer.Inner this, @A(x = \"(\") Map<String, List<Integer>> m)", {"m"}},
        {Syntax::Java, "String value() default \"\";", {}},
        {Syntax::CSharp,
         "[HttpGet(\"{id}\")]\npublic async Task<IActionResult> Get([FromRoute] int id, ref int n, out "
         "string s,\n"
         "    params object[] rest, string name = \"x,y\") where T : class, new() {",
         {"id", "n", "s", "rest", "name"}},
        {Syntax::CSharp,
         "public static TSource First<TSource>(this IEnumerable<TSource> source, Func<TSource, bool> p)",
         {"source", "p"}},
        {Syntax::CSharp, "public static Money operator +(Money a, Money b) => new(a.V + b.V);", {"a", "b"}},
        {Syntax::CSharp,
         "public Foo(int a, [CallerMemberName] string? caller = null) : base(a) { }",
         {"a", "caller"}},
        {Syntax::CSharp,
         "string Path(string root = @\"C:\\x\"\"(\", in ReadOnlySpan<char> s)",
         {"root", "s"}},
        {Syntax::CSharp, "public delegate void Handler(object sender, EventArgs e);", {"sender", "e"}},
    });
}

// A destructuring pattern counts as one argument and is given whole, as "{ a, b }". An arrow
// function with a lone parameter has a list even without parentheses: "x => x * 2" gives x. The
// typed "this: Window" is dropped, as are the modifiers and decorators of constructor parameters.
// Commas inside a callback's type or a template string part nothing, so the map declaration gives
// two arguments and not four.
TEST(DeclarationReader, NamesTheParametersOfJavaScriptAndTypeScript) {
    ExpectArguments({
        {Syntax::JavaScript, "function f(a, b = 1, ...rest) {", {"a", "b", "...rest"}},
        {Syntax::JavaScript,
         "export const f = async ({ a, b }: Props, c?: number, ...rest: string[]): Promise<void> => {",
         {"{ a, b }", "c", "...rest"}},
        {Syntax::JavaScript, "const double = x => x * 2;", {"x"}},
        {Syntax::JavaScript, "module.exports.handler = function (event, context) {", {"event", "context"}},
        {Syntax::JavaScript,
         "  async render([first, second] = [], opts = { a: 1, b: 2 }) {",
         {"[first, second]", "opts"}},
        {Syntax::JavaScript,
         "constructor(private readonly http: HttpClient, @Inject(TOKEN) public config: Config) {}",
         {"http", "config"}},
        {Syntax::JavaScript,
         "function on(this: Window, type: `a,${b}`, cb: (e: Event) => void = noop): void;",
         {"type", "cb"}},
        {Syntax::JavaScript,
         "map<U>(callbackfn: (value: T, index: number, array: T[]) => U, thisArg?: any): U[];",
         {"callbackfn", "thisArg"}},
        {Syntax::JavaScript, "get size() {", {}},
    });
}

// In Go the receiver and the result list are parenthesized too, yet only the list between them
// counts. A list of bare types names nothing, while "a, b int" names both. "_" is dropped in
// either language. In Rust a single quote may begin a lifetime or a character: "&'a mut self" must
// not start a string, and '(' must not open a bracket. The dots of "a ...any" are not part of the
// argument, unlike those of a JavaScript rest parameter.
TEST(DeclarationReader, NamesTheParametersOfGoAndRust) {
    ExpectArguments({
        {Syntax::Go, "func (r *R) F(a, b int, c ...string) error {", {"a", "b", "c"}},
        {Syntax::Go, "func Map[T, U any](s []T, f func(T) U) []U {", {"s", "f"}},
        {Syntax::Go, "func handler(http.ResponseWriter, *http.Request)", {}},
        {Syntax::Go, "func (s *server) ServeHTTP(w http.ResponseWriter, _ *http.Request) {", {"w"}},
        {Syntax::Go, "func Printf(format string, a ...any) (n int, err error) {", {"format", "a"}},
        {Syntax::Go, "func Raw(s string, sep string) { x := `(,`", {"s", "sep"}},
        {Syntax::Rust, "fn f(&self, a: u32, mut b: Vec<T>) -> R", {"a", "b"}},
        {Syntax::Rust,
         "pub fn split<'a>(&'a mut self, (x, y): (i32, i32), _: u8, ref c: char) -> &'a str {",
         {"(x, y)", "c"}},
        {Syntax::Rust, "fn new(self: Box<Self>, s: &str, r: &'static str) -> Self", {"s", "r"}},
        {Syntax::Rust, "fn quote(a: char, b: &str) { let q = '('; let r = r#\")\"#; }", {"a", "b"}},
        {Syntax::Rust, "pub unsafe extern \"C\" fn printf(fmt: *const c_char, ...) -> c_int;", {"fmt"}},
        {Syntax::Rust, "fn point(Point { x, y }: Point, #[cfg(test)] t: u8) {}", {"Point { x, y }", "t"}},
    });
}

// Swift can give a parameter two names, and the one used in the body is wanted: "from hometown:
// String" gives hometown and "_ a: inout T" gives a, while a lone "_" gives nothing. Backquotes
// are taken off, so `in` gives in. Whitespace inside them is evened out, which turns the tab of `
// a\tb ` into one space, and a name that is blank after trimming is dropped. "val f = listOf(1,
// 2)" is a call, so its numbers are not arguments.
TEST(DeclarationReader, NamesTheParametersOfKotlinAndSwift) {
    ExpectArguments({
        {Syntax::Kotlin, "fun f(a: Int, b: String = \"x\"): Int", {"a", "b"}},
        {Syntax::Kotlin,
         "@JvmStatic fun <T : Any> String.f(vararg items: T, @param:Ann(\"a, b\") s: Map<K, V>) = 1",
         {"items", "s"}},
        {Syntax::Kotlin,
         "inline fun run(noinline a: () -> Unit, crossinline b: (Int, Int) -> Int) {",
         {"a", "b"}},
        {Syntax::Kotlin, "constructor(private val x: Int, var `in`: String) : super(x)", {"x", "in"}},
        {Syntax::Kotlin, "fun quote(c: Char = '(', s: String = \"\"\")\"\"\")", {"c", "s"}},
        {Syntax::Kotlin, "val f = listOf(1, 2)", {}},
        // A string before the ":" is no name; a backquoted name is trimmed.
        {Syntax::Kotlin, "fun f(\"(): x\": Int, ` a\tb `: Int, `  `: Int)", {"a b"}},
        {Syntax::Swift,
         "func greet(person: String, from hometown: String) -> String",
         {"person", "hometown"}},
        {Syntax::Swift,
         "func f<T: Equatable>(_ a: inout T, _: Int, rest: T...) async throws -> Bool {",
         {"a", "rest"}},
        {Syntax::Swift, "func f(handler: @escaping (Result<T, Error>) -> Void = { _, _ in })", {"handler"}},
        {Syntax::Swift,
         "public convenience init?(rawValue: String, `default`: Int = 1) {",
         {"rawValue", "default"}},
    });
}

// Ruby may leave out the parentheses, and then the parameters run up to the comment: "def read
// clen, dest, ignore_eof = false  # (a, b)" gives three. The "=" decides between two readings: in
// "def area = width * height" it begins the body, so nothing is read, while in "def []=(key,
// value)" it belongs to the method's name. A bare "*" and "**nil" name nothing. Lua's "..." is
// kept, since the body uses it under that very spelling.
TEST(DeclarationReader, NamesTheParametersOfRubyLuaAndTheShell) {
    ExpectArguments({
        {Syntax::Ruby,
         "def self.build(a, b = \"x, y\", *rest, key:, opt: {a: 1, b: 2}, **opts, &blk)",
         {"a", "b", "*rest", "key", "opt", "**opts", "&blk"}},
        {Syntax::Ruby, "  def read clen, dest, ignore_eof = false  # (a, b)", {"clen", "dest", "ignore_eof"}},
        {Syntax::Ruby, "def convert(opt = nil, val = nil, *, **nil)", {"opt", "val"}},
        {Syntax::Ruby, "def []=(key, value)", {"key", "value"}},
        {Syntax::Ruby, "def valid?", {}},
        {Syntax::Ruby, "def area = width * height", {}},
        {Syntax::Ruby,
         "private def method_missing(name, *args, &block) # :nodoc:",
         {"name", "*args", "&block"}},
        {Syntax::Lua, "local function f(a, b, ...) -- (c, d)", {"a", "b", "..."}},
        {Syntax::Lua, "function M.t:method(self_, x) --[[ (y, z) ]]", {"self_", "x"}},
        {Syntax::Lua, "M.on_attach = function(client, bufnr)", {"client", "bufnr"}},
        {Syntax::Lua, "local function noop() end", {}},
        {Syntax::Shell, "deploy() {", {}},
        {Syntax::Shell, "function deploy {", {}},
        {Syntax::Shell, "function deploy() # (a, b)", {}},
    });
}

// In Lisp the "&" words are markers and not arguments, and what follows &aux is a local variable,
// so tmp is left out. A nested list gives its variable: ((:z zz) 2) gives zz and (obj my-class)
// gives obj. Perl's "($$)" is a prototype without names, and a lone "$" is a skipped argument. In
// SQL a type may stand alone or take two words, so "in int" and "double precision" give no name,
// while "out f1 int" gives f1.
TEST(DeclarationReader, NamesTheParametersOfRLispPerlAndSql) {
    ExpectArguments({
        {Syntax::R,
         "read.table <- function(file, header = FALSE, sep = \"\", na.strings = \"NA\", ...) {",
         {"file", "header", "sep", "na.strings", "..."}},
        {Syntax::R, "f = function(x, y = c(1, 2)) x  # (z)", {"x", "y"}},
        {Syntax::R, "sq <- \\(x) x^2", {"x"}},
        // A "=" with no name before it, and a name in backquotes.
        {Syntax::R, "f <- function(a, = TRUE, `  b\tc `, \"d\")", {"a", "b c"}},
        {Syntax::Lisp, "(defun f (a &optional b (c 1) &rest r) ; (x y)", {"a", "b", "c", "r"}},
        {Syntax::Lisp, "(cl-defun g (x &key ((:z zz) 2) &aux tmp)", {"x", "zz"}},
        {Syntax::Lisp, "(cl-defmethod h :around ((obj my-class) arg)", {"obj", "arg"}},
        {Syntax::Lisp, "(cl-defmethod (setf seq-elt) (store (sequence array) n)", {"store", "sequence", "n"}},
        {Syntax::Lisp, "(define (walk tree . rest)", {"tree", "rest"}},
        {Syntax::Lisp, "(defun quoted (a 'b) \"(c d)\"", {"a", "'b"}},
        {Syntax::Perl, "sub max ($a, $b = 1, @rest) {", {"$a", "$b", "@rest"}},
        {Syntax::Perl, "sub mymax :prototype($$) ($x, $y) {", {"$x", "$y"}},
        {Syntax::Perl, "sub new($$)", {}},
        {Syntax::Perl, "sub fileparse {", {}},
        {Syntax::Perl, "sub f ($a, $, %opts) { # ($b)", {"$a", "%opts"}},
        {Syntax::Sql,
         "CREATE OR REPLACE FUNCTION add(a integer, b text DEFAULT 'x, y') RETURNS integer AS $$",
         {"a", "b"}},
        {Syntax::Sql,
         "create function dup(in int, out f1 int, inout f2 double precision) -- (x int)",
         {"f1", "f2"}},
        {Syntax::Sql, "CREATE FUNCTION foo(int, double precision, character varying)", {}},
        {Syntax::Sql, "CREATE PROCEDURE p(@a int = 1, @b varchar(10))", {"@a", "@b"}},
        {Syntax::Sql, "SELECT add(1, 2);", {}},
    });
}

TEST(DeclarationReader, GivesNamesTypesAndDefaultsAsWritten) {
    // A declaration and one of its parameters, taken apart. A row looks at a single parameter, so
    // the others in its declaration are there only as surroundings.
    struct PartsCase {
        Syntax syntax;
        std::string declaration;
        // Counted from 0 among the parameters the reader returns, so a parameter it leaves out
        // would not take up a number.
        std::size_t index;
        // Written in the order argument, name, type, default. Argument and name differ where a
        // mark belongs to the argument: "**kwargs" against "kwargs", or "$b" against "b".
        DeclaredParameter parameter;
    };
    // Types and defaults keep the spelling of the source, but a destructuring pattern is
    // rewritten: "{x = 2, y}: P = {x: 1}" gives the argument "{ x, y }" without the inner default,
    // and the default "{x: 1}" unchanged. In Go a takes the type that is written only after b. The
    // same Lisp shape has two readings: "(a integer)" in a defmethod is a name with its type,
    // while "(b (list 1 2))" after &optional is a name with its default.
    const PartsCase cases[] = {
        {Syntax::Python,
         "def f(a: Dict[str, int] = {'k': (1, 2)}):",
         0,
         {"a", "a", "Dict[str, int]", "{'k': (1, 2)}"}},
        {Syntax::Python, "def f(*args: int, **kwargs: str):", 1, {"**kwargs", "kwargs", "str", ""}},
        {Syntax::JavaScript,
         "function f(a?: number, {x = 2, y}: P = {x: 1}) {}",
         1,
         {"{ x, y }", "{ x, y }", "P", "{x: 1}"}},
        {Syntax::JavaScript, "function f(...rest: string[]) {}", 0, {"...rest", "rest", "string[]", ""}},
        {Syntax::CSharp, "void F(ref readonly Span<int> s, int n = 3)", 1, {"n", "n", "int", "3"}},
        {Syntax::Java, "void f(final Map<String, Integer> m)", 0, {"m", "m", "Map<String, Integer>", ""}},
        {Syntax::Go, "func f(a, b map[string]int)", 0, {"a", "a", "map[string]int", ""}},
        {Syntax::Rust, "fn f(mut v: Vec<(u8, u8)>)", 0, {"v", "v", "Vec<(u8, u8)>", ""}},
        {Syntax::Kotlin, "fun f(vararg s: Pair<A, B> = arrayOf())", 0, {"s", "s", "Pair<A, B>", "arrayOf()"}},
        {Syntax::Swift,
         "func f(from hometown: inout [String: Int] = [:])",
         0,
         {"hometown", "hometown", "inout [String: Int]", "[:]"}},
        {Syntax::Ruby, "def f(a, key: {b: 1})", 1, {"key", "key", "", "{b: 1}"}},
        {Syntax::Ruby, "def f(*rest)", 0, {"*rest", "rest", "", ""}},
        {Syntax::Lua, "function f(a: number, ...)", 0, {"a", "a", "number", ""}},
        {Syntax::R, "f <- function(na.rm = TRUE)", 0, {"na.rm", "na.rm", "", "TRUE"}},
        {Syntax::Lisp, "(defun f (&optional (b (list 1 2)))", 0, {"b", "b", "", "(list 1 2)"}},
        {Syntax::Lisp, "(defmethod f ((a integer))", 0, {"a", "a", "integer", ""}},
        {Syntax::Perl, "sub f ($b //= 1) {", 0, {"$b", "b", "", "1"}},
        {Syntax::Sql, "CREATE FUNCTION f(OUT b numeric(10, 2) = 0)", 0, {"b", "b", "numeric(10, 2)", "0"}},
    };
    for (const PartsCase& c : cases) {
        const std::vector<DeclaredParameter> read = CDeclarationReader(c.syntax).Parameters(c.declaration);
        // This has to be an ASSERT, because indexing past the end of the vector is undefined. A
        // failure ends the whole test, so the rows after it are not checked.
        ASSERT_LT(c.index, read.size()) << c.declaration;
        const DeclaredParameter& p = read[c.index];
        EXPECT_EQ(c.parameter.argument, p.argument) << c.declaration;
        EXPECT_EQ(c.parameter.name, p.name) << c.declaration;
        EXPECT_EQ(c.parameter.type, p.type) << c.declaration;
        EXPECT_EQ(c.parameter.defaultValue, p.defaultValue) << c.declaration;
    }
}

// Having a list is not the same as having parameters. These rows fix what counts as a list when
// the parentheses are empty or absent.
TEST(DeclarationReader, TellsWhetherThereIsAParameterList) {
    // A declaration that needs no parentheses still counts, as with "def valid?" or "function
    // deploy {". So does the call "x.call(1)": a true answer does not show that the text is a
    // declaration.
    const std::pair<Syntax, std::string> with[] = {{Syntax::Python, "def f():"},
                                                   {Syntax::Shell, "function deploy {"},
                                                   {Syntax::Ruby, "def valid?"},
                                                   {Syntax::Perl, "sub fileparse {"},
                                                   {Syntax::Go, "func F()"},
                                                   {Syntax::Rust, "x.call(1)"},
                                                   {Syntax::JavaScript, "const f = () => 1"}};
    for (const auto& c : with)
        EXPECT_TRUE(CDeclarationReader(c.first).HasParameterList(c.second)) << c.second;
    // A parenthesis inside a Go raw string opens no list. A keyword with nothing after it has no
    // list either, and these rows also make the reader meet the end of the text where a name would
    // follow.
    const std::pair<Syntax, std::string> without[] = {{Syntax::Python, "x = 1"},
                                                      {Syntax::Java, "int count;"},
                                                      {Syntax::Go, "var x = `(`"},
                                                      {Syntax::Rust, ""},
                                                      // A keyword at the end, with nothing after it.
                                                      {Syntax::Python, "def "},
                                                      {Syntax::Rust, "fn "},
                                                      {Syntax::Lua, "local function "},
                                                      {Syntax::Perl, "sub "}};
    for (const auto& c : without)
        EXPECT_FALSE(CDeclarationReader(c.first).HasParameterList(c.second)) << c.second;
}

// The expected values come from the functions in arglist and not from a table, so this test shows
// that the two agree and not that either is right. A change to how C or C++ is read has to reach
// both.
TEST(DeclarationReader, ReadsCAndCppAsTheArgumentParserDoes) {
    for (const testsupport::RealDeclaration& d : testsupport::RealDeclarations()) {
        // Built without a syntax, unlike the readers in the other tests, so this also covers what
        // the default constructor chooses.
        const CDeclarationReader reader;
        EXPECT_TRUE(SameBytes(arglist::ParseArguments(d.declaration), reader.Arguments(d.declaration)))
            << d.name;
        EXPECT_EQ(arglist::HasParameterList(d.declaration), reader.HasParameterList(d.declaration)) << d.name;
        // The name has to be the one that can be worked out from the argument's text alone, so
        // callers may use either route and get the same identifier.
        for (const DeclaredParameter& p : reader.Parameters(d.declaration))
            EXPECT_EQ(arglist::IdentifierOf(p.argument), p.name) << d.name;
    }
}

// A document, and for each of its lines the lines that --declaration gives.
struct LinesCase {
    Syntax syntax;
    std::string document;
    // Both ends are included and count from 1. A line outside any declaration is expected to give
    // itself, so {3, 3} can mean either a declaration on one line or no declaration at all.
    std::vector<LineSpan> spans;  // of lines 1, 2, ...
};

// Asks for each line separately, because the answer must not depend on which line of a declaration
// the caller happens to be on.
void ExpectSpans(const LinesCase& c) {
    const CDeclarationReader reader(c.syntax);
    // The number of spans sets how many lines are asked about, not the length of the document. A
    // row with too few spans would pass without its last lines being checked.
    for (std::size_t i = 0; i < c.spans.size(); ++i) {
        // The vector counts from 0 and LinesAt from 1.
        const int line = static_cast<int>(i) + 1;
        const LineSpan found = reader.LinesAt(c.document, line);
        EXPECT_EQ(c.spans[i].first, found.first) << "line " << line << " of\n" << c.document;
        EXPECT_EQ(c.spans[i].last, found.last) << "line " << line << " of\n" << c.document;
    }
}

TEST(DeclarationLines, FindTheWholeDeclarationFromEachOfItsLines) {
    const LinesCase cases[] = {
        {Syntax::Python,
         "import os\n"
         "\n"
         "class A:\n"
         "    @property\n"
         "    @functools.lru_cache(\n"
         "        maxsize=None)\n"
         "    def f(self,\n"
         "          a: int = 1,\n"
         "          b=\")(\",\n"
         "          ) -> \"X\":\n"
         "        \"\"\"Doc (\n"
         "        \"\"\"\n"
         "        return a\n"
         "\n"
         "    async def g(x): pass\n",
         {{1, 1},
          {2, 2},
          {3, 3},
          {4, 10},
          {4, 10},
          {4, 10},
          {4, 10},
          {4, 10},
          {4, 10},
          {4, 10},
          {11, 11},
          {12, 12},
          {13, 13},
          {14, 14},
          {15, 15}}},
        {Syntax::Java,
         "public class X {\n"
         "    @Override\n"
         "    @SuppressWarnings(\"unchecked\")\n"
         "    public static <T> List<T>\n"
         "        sort(List<T> list,\n"
         "             int n)\n"
         "        throws IOException {\n"
         "        foo(a,\n"
         "            b);\n"
         "    }\n"
         "}\n",
         {{1, 1}, {2, 7}, {2, 7}, {2, 7}, {2, 7}, {2, 7}, {2, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}}},
        {Syntax::CSharp,
         "public class X {\n"
         "    [HttpGet]\n"
         "    [Route(\"a\")]\n"
         "    public IActionResult Get(int id,\n"
         "        string s) => Ok();\n"
         "    public X(int a)\n"
         "        : base(a) {\n"
         "    }\n"
         "}\n",
         {{1, 1}, {2, 5}, {2, 5}, {2, 5}, {2, 5}, {6, 7}, {6, 7}, {8, 8}, {9, 9}}},
        {Syntax::JavaScript,
         "import x from \"y\"\n"
         "export async function f(a,\n"
         "    b) {\n"
         "  return 1\n"
         "}\n"
         "const g = (a, b) =>\n"
         "  a + b\n"
         "class C {\n"
         "  @Input()\n"
         "  set value(v: string) {}\n"
         "  method(a: number): void;\n"
         "}\n",
         {{1, 1},
          {2, 3},
          {2, 3},
          {4, 4},
          {5, 5},
          {6, 6},
          {7, 7},
          {8, 8},
          {9, 10},
          {9, 10},
          {11, 11},
          {12, 12}}},
        {Syntax::Go,
         "package main\n"
         "\n"
         "// Foo does.\n"
         "func (r *R) Foo(a,\n"
         "\tb int) (int, error) {\n"
         "\treturn 0, nil\n"
         "}\n"
         "type I interface {\n"
         "\tRead(p []byte) (n int, err error)\n"
         "}\n",
         {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {4, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
        {Syntax::Rust,
         "#![allow(x)]\n"
         "use std::io;\n"
         "\n"
         "impl Foo {\n"
         "    #[inline]\n"
         "    pub fn new<'a>(x: &'a str,\n"
         "               y: u32)\n"
         "        -> Self\n"
         "    where T: Clone\n"
         "    {\n"
         "        Self {}\n"
         "    }\n"
         "}\n",
         {{1, 1},
          {2, 2},
          {3, 3},
          {4, 4},
          {5, 9},
          {5, 9},
          {5, 9},
          {5, 9},
          {5, 9},
          {10, 10},
          {11, 11},
          {12, 12},
          {13, 13}}},
    };
    for (const LinesCase& c : cases) ExpectSpans(c);
}

TEST(DeclarationLines, FindKotlinAndSwiftDeclarations) {
    const LinesCase cases[] = {
        {Syntax::Kotlin,
         "val x = 1\n"
         "@Suppress(\"x\")\n"
         "fun <T> f(a: T,\n"
         "          b: Int = 0): Int =\n"
         "    a + b\n"
         "fun g(c: Int)\n"
         "    where T : A,\n"
         "          T : B {\n"
         "}\n",
         {{1, 1}, {2, 4}, {2, 4}, {2, 4}, {5, 5}, {6, 8}, {6, 8}, {6, 8}, {9, 9}}},
        {Syntax::Swift,
         "protocol P {\n"
         "    func f(a: Int) -> Int\n"
         "    @discardableResult\n"
         "    func g<T>(_ b: T)\n"
         "        throws -> T\n"
         "    {\n"
         "    }\n"
         "}\n",
         {{1, 1}, {2, 2}, {3, 5}, {3, 5}, {3, 5}, {6, 6}, {7, 7}, {8, 8}}},
    };
    for (const LinesCase& c : cases) ExpectSpans(c);
}

TEST(DeclarationLines, FindTheDeclarationsOfRubyLuaShellRLispPerlAndSql) {
    const LinesCase cases[] = {
        {Syntax::Ruby,
         "class A\n"
         "  def initialize(pattern = nil,\n"
         "                 &block)\n"
         "  end\n"
         "  def read clen, dest\n",
         {{1, 1}, {2, 3}, {2, 3}, {4, 4}, {5, 5}}},
        {Syntax::Lua,
         "--[[ function f(a,\n b) ]]\nlocal g = function(x,\n  y)\n",
         {{1, 1}, {2, 2}, {3, 4}, {3, 4}}},
        {Syntax::Shell, "# f() {\nf ()\n{\n  :\n}\n", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {Syntax::R, "f <- function(a,\n              b = 2) {\n  a\n}\n", {{1, 2}, {1, 2}, {3, 3}, {4, 4}}},
        {Syntax::Lisp,
         "(defun call-process-shell-command (command &optional infile\n"
         "                                   &rest args)\n"
         "  \"Execute (it).\"\n"
         "  (apply #'f args))\n",
         {{1, 2}, {1, 2}, {3, 3}, {4, 4}}},
        {Syntax::Perl, "sub f ($a,\n       $b) {\n  1;\n}\n", {{1, 2}, {1, 2}, {3, 3}, {4, 4}}},
        {Syntax::Sql,
         "-- CREATE FUNCTION x(a int,\nCREATE FUNCTION f(a int,\n                  b int) RETURNS int AS "
         "$$\n  SELECT 1;\n$$;\n",
         {{1, 1}, {2, 3}, {2, 3}, {4, 4}, {5, 5}}},
    };
    for (const LinesCase& c : cases) ExpectSpans(c);
}

TEST(DeclarationLines, StopAtBlankLinesAndReadStringsThatSpanLines) {
    const LinesCase cases[] = {
        // A blank line between the decorator and the def parts them.
        {Syntax::Python, "@cache\n\ndef f(a):\n    pass\n", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {Syntax::Python, "def f(a) \\\n        -> int:\n    pass\n", {{1, 2}, {1, 2}, {3, 3}}},
        // A docstring that holds what looks like a def is no declaration.
        {Syntax::Python,
         "\"\"\"\ndef f(a,\n  b):\n\"\"\"\ndef g(c):\n",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {Syntax::Go,
         "var s = `\nfunc F(a,\n b int) {`\nfunc G(c int) {}\n",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {Syntax::JavaScript,
         "const t = `\nfunction f(a,\n b) {`;\nfunction g(c) {}\n",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    for (const LinesCase& c : cases) ExpectSpans(c);
}

// Two lookups with different answers for the unknown: a path falls back to C, while a name that is
// not known gives null.
TEST(LanguageTable, TellsTheLanguageByNameAndFileName) {
    // The case of an extension does not matter, as ".CS" and ".R" show. A whole file name goes
    // before its extension, so CMakeLists.txt is cmake although notes.txt falls back to c. An
    // unknown extension, no extension, a leading dot as in ".bashrc" and an empty path all take
    // the fallback, and a header counts as c and not cpp.
    const std::pair<std::string, std::string> byPath[] = {
        {"src/app.py", "python"},
        {"Main.java", "java"},
        {"C:\\Work\\Program.CS", "csharp"},
        {"index.mjs", "javascript"},
        {"view.tsx", "typescript"},
        {"main.go", "go"},
        {"lib.rs", "rust"},
        {"App.kt", "kotlin"},
        {"View.swift", "swift"},
        {"lib/set.rb", "ruby"},
        {"init.lua", "lua"},
        {"deploy.sh", "shell"},
        {"analysis.R", "r"},
        {"subr.el", "lisp"},
        {"Basename.pm", "perl"},
        {"schema.sql", "sql"},
        {"parser.cpp", "cpp"},
        {"parser.h", "c"},
        {"Makefile", "make"},
        {"CMakeLists.txt", "cmake"},
        {"notes.txt", "c"},
        {"README", "c"},
        {".bashrc", "c"},
        {"", "c"},
    };
    for (const auto& c : byPath) EXPECT_EQ(c.second, CLanguageTable::OfPath(c.first).name) << c.first;
    EXPECT_EQ(DeclarationSyntax::C, CLanguageTable::Default().declarations);

    // Besides the table's own names, the lookup takes short forms and the names editors use for
    // their modes, and it ignores case. Each must lead to the one name that the path lookup gives
    // as well.
    const std::pair<std::string, std::string> byName[] = {
        {"python", "python"},
        {"Python", "python"},
        {"python-ts-mode", "python"},
        {"typescriptreact", "typescript"},
        {"js", "javascript"},
        {"cs", "csharp"},
        {"c++", "cpp"},
        {"shellscript", "shell"},
        {"emacs-lisp", "lisp"},
    };
    for (const auto& c : byName) {
        const SourceLanguage* language = CLanguageTable::Named(c.first);
        // An ASSERT, since the next line reads through the pointer.
        ASSERT_NE(nullptr, language) << c.first;
        EXPECT_EQ(c.second, language->name) << c.first;
    }
    // No fallback here, so a caller can tell an unknown name from C and decide for itself what to
    // do.
    EXPECT_EQ(nullptr, CLanguageTable::Named("cobol"));
    EXPECT_EQ(nullptr, CLanguageTable::Named(""));
    // TypeScript is a language of its own by name but shares the declaration syntax of JavaScript.
    // That is why the typed declarations in the tests above are given as Syntax::JavaScript.
    EXPECT_EQ(DeclarationSyntax::JavaScript, CLanguageTable::Named("typescript")->declarations);
}

}  // namespace

namespace {

using testsupport::RealLanguageDeclaration;

// Empty, as it only carries the parameter: each row of the table becomes a test of its own and can
// fail or be run by itself.
class RealLanguageDeclarations : public ::testing::TestWithParam<RealLanguageDeclaration> {};

// The table's arguments, and the whole declaration from each of its lines.
TEST_P(RealLanguageDeclarations, NameTheirParametersAndFindTheirLines) {
    const RealLanguageDeclaration& d = GetParam();
    const CDeclarationReader reader(testsupport::SyntaxOf(d));
    EXPECT_TRUE(SameBytes(d.arguments, reader.Arguments(d.declaration))) << d.where;
    // Counts line ends and not lines, so a declaration in the table has to end with a newline.
    // "a\nb" would count as 1, leaving the second line unasked and the expected end too small, and
    // a text without any newline would skip the loop altogether.
    const int lines = static_cast<int>(std::count(d.declaration.begin(), d.declaration.end(), '\n'));
    for (int line = 1; line <= lines; ++line) {
        // The declaration serves as the whole document here, so the span must reach from 1 to the
        // last line whichever line is asked about. A row that also held a line of the body, or a
        // line before the declaration, would fail.
        const LineSpan found = reader.LinesAt(d.declaration, line);
        EXPECT_EQ(1, found.first) << "line " << line << ", " << d.where;
        EXPECT_EQ(lines, found.last) << "line " << line << ", " << d.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RealLanguageDeclarations,
                         ::testing::ValuesIn(testsupport::RealLanguageDeclarations()),
                         [](const ::testing::TestParamInfo<RealLanguageDeclaration>& info) {
                             // The test framework needs names that are unique and made of letters,
                             // digits and underscores. The extension is put in front so that two
                             // languages may have a declaration of the same name, but within one
                             // extension the names in the table must differ.
                             return std::string(info.param.extension) + "_" + info.param.name;
                         });

}  // namespace
