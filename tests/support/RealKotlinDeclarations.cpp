// Kotlin: functions as the language's own reference (kotlinlang.org, Kotlin
// 1.9 docs) and the Kotlin standard library write them: receivers, type
// parameters, vararg, defaults, annotations, lists over several lines and
// where clauses.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// Unlike the C and C++ table, these rows expect bare names: the type, the default value and words
// such as vararg and noinline go, so "off: Int = 0" gives "off" and "vararg ts: T" gives "ts".
// What stands before the function's name is no argument either. The receiver in
// "MutableList<Int>.swap" is not listed, and neither is the type parameter of findParentOfType,
// whose list is therefore empty. The extension "kt" matters as well, because SyntaxOf picks the
// way of reading from it.
const std::vector<RealLanguageDeclaration>& RealKotlinDeclarations() {
    // Several rows hold punctuation that could be taken for the structure of the list. The comma
    // after the last parameter of DocsRead adds no fourth argument. In StdlibJoinToString the
    // default of separator is a string with a comma in it, and the type of transform has
    // parentheses of its own, yet six names are expected. DocsConstructor has a second pair of
    // parentheses in "this(name)", which must not replace the first. Neighbouring literals without
    // a line feed between them form one source line, so joinToString is a single line while
    // DocsRead has five.
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"DocsDouble", "kt", "Kotlin docs, Functions: Function usage", "fun double(x: Int): Int {\n", {"x"}},
        {"DocsPowerOf",
         "kt",
         "Kotlin docs, Functions: Parameters",
         "fun powerOf(number: Int, exponent: Int): Int { /*...*/ }\n",
         {"number", "exponent"}},
        {"DocsRead",
         "kt",
         "Kotlin docs, Functions: Default arguments",
         "fun read(\n"
         "    b: ByteArray,\n"
         "    off: Int = 0,\n"
         "    len: Int = b.size,\n"
         ") { /*...*/ }\n",
         {"b", "off", "len"}},
        {"DocsAsList",
         "kt",
         "Kotlin docs, Functions: Variable number of arguments",
         "fun <T> asList(vararg ts: T): List<T> {\n",
         {"ts"}},
        {"DocsFooLambda",
         "kt",
         "Kotlin docs, Functions: Default arguments",
         "fun foo(\n"
         "    bar: Int = 0,\n"
         "    baz: Int = 1,\n"
         "    qux: () -> Unit,\n"
         ") { /*...*/ }\n",
         {"bar", "baz", "qux"}},
        {"DocsShl",
         "kt",
         "Kotlin docs, Functions: Infix notation",
         "infix fun Int.shl(x: Int): Int { ... }\n",
         {"x"}},
        {"DocsSwap",
         "kt",
         "Kotlin docs, Extensions: Extension functions",
         "fun MutableList<Int>.swap(index1: Int, index2: Int) {\n",
         {"index1", "index2"}},
        {"DocsFindFixPoint",
         "kt",
         "Kotlin docs, Functions: Tail recursive functions",
         "tailrec fun findFixPoint(x: Double = 1.0): Double =\n",
         {"x"}},
        {"DocsCopyWhenGreater",
         "kt",
         "Kotlin docs, Generics: Upper bounds",
         "fun <T> copyWhenGreater(list: List<T>, threshold: T): List<String>\n"
         "    where T : CharSequence,\n"
         "          T : Comparable<T> {\n",
         {"list", "threshold"}},
        {"DocsSort",
         "kt",
         "Kotlin docs, Generics: Upper bounds",
         "fun <T : Comparable<T>> sort(list: List<T>) {  ... }\n",
         {"list"}},
        {"DocsNoinline",
         "kt",
         "Kotlin docs, Inline functions: noinline",
         "inline fun foo(inlined: () -> Unit, noinline notInlined: () -> Unit) { ... }\n",
         {"inlined", "notInlined"}},
        {"DocsFindParent",
         "kt",
         "Kotlin docs, Inline functions: Reified type parameters",
         "inline fun <reified T> TreeNode.findParentOfType(): T? {\n",
         {}},
        {"DocsConstructor",
         "kt",
         "Kotlin docs, Classes: Secondary constructors",
         "    constructor(name: String, parent: Person) : this(name) {\n",
         {"name", "parent"}},
        {"DocsJvmOverloads",
         "kt",
         "Kotlin docs, Calling Kotlin from Java: Overloads generation",
         "    @JvmOverloads\n"
         "    fun draw(label: String, lineWidth: Int = 1, color: String = \"red\") { /*...*/ }\n",
         {"label", "lineWidth", "color"}},
        {"DocsSuspend",
         "kt",
         "Kotlin docs, Coroutines: Composing suspending functions",
         "suspend fun doSomethingUsefulOne(): Int {\n",
         {}},
        {"StdlibJoinToString",
         "kt",
         "Kotlin 1.9 stdlib, kotlin/collections/Collections.kt (Iterable.joinToString)",
         "public fun <T> Iterable<T>.joinToString(separator: CharSequence = \", \", prefix: CharSequence = "
         "\"\", "
         "postfix: CharSequence = \"\", limit: Int = -1, truncated: CharSequence = \"...\", transform: ((T) "
         "-> "
         "CharSequence)? = null): String {\n",
         {"separator", "prefix", "postfix", "limit", "truncated", "transform"}},
        {"StdlibRequire",
         "kt",
         "Kotlin 1.9 stdlib, kotlin/util/Preconditions.kt (require)",
         "@kotlin.internal.InlineOnly\n"
         "public inline fun require(value: Boolean, lazyMessage: () -> Any): Unit {\n",
         {"value", "lazyMessage"}},
        {"DocsBackquoted",
         "kt",
         "Kotlin docs, Coding conventions: Names for test methods",
         "     @Test fun `ensure everything works`() { /*...*/ }\n",
         {}},
    };
    // Callers get the one shared table, not a copy; RealLanguageDeclarations copies its rows into
    // a list of its own.
    return declarations;
}

}  // namespace testsupport
