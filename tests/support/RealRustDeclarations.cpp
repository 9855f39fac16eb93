// Rust: functions and methods of Rust's standard library (std, core, alloc),
// with their attributes, lifetimes, generics, self and where clauses.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// Supplies Rust function signatures together with the parameter names a reader of each signature
// should find. The vector lives in a static local: the first call builds it, and C++ makes that
// initialisation happen once even if several threads arrive together. The entries are plain data
// that depend on nothing else in the program, so the call needs no setup and may come at any time.
// An empty name list is a real expectation, meaning that the function takes nothing besides a
// possible receiver, and not a blank left to fill in.
const std::vector<RealLanguageDeclaration>& RealRustDeclarations() {
    // The receiver is left out of the names in whatever form it takes: self, &self, &mut self, or
    // the typed "mut self: &mut Self" of ModWritefmt, which lists only "args". A first parameter
    // called "this" is ordinary, so ModClonefrom lists it. A leading mut is dropped too: "mut
    // pred: P" gives "pred". Parentheses before the parameter list do not count, as in the
    // attributes or the bound FnOnce(T) of ResultAndthen, where only "op" is expected. Texts with
    // a where clause stop before the body, so they have no opening brace. Neighbouring literals
    // join into one string, so a comma between them would split the field.
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"OptionOr",
         "rs",
         "Rust 1.63, library/core/src/option.rs:1335",
         "    #[inline]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    #[rustc_const_unstable(feature = \"const_option_ext\", issue = \"91930\")]\n"
         "    pub const fn or(self, optb: Option<T>) -> Option<T>\n"
         "    where\n"
         "        T: ~const Destruct,\n",
         {"optb"}},
        {"OptionIssome",
         "rs",
         "Rust 1.63, library/core/src/option.rs:549",
         "    #[must_use = \"if you intended to assert that this has a value, consider `.unwrap()` "
         "instead\"]\n"
         "    #[inline]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    #[rustc_const_stable(feature = \"const_option_basics\", since = \"1.48.0\")]\n"
         "    pub const fn is_some(&self) -> bool {\n",
         {}},
        {"StringIndexmut",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2366",
         "    #[inline]\n"
         "    fn index_mut(&mut self, index: ops::Range<usize>) -> &mut str {\n",
         {"index"}},
        {"StringExtendone",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2099",
         "    #[inline]\n"
         "    fn extend_one(&mut self, s: String) {\n",
         {"s"}},
        {"StringFmt",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2234",
         "    #[inline]\n"
         "    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {\n",
         {"f"}},
        {"StringFrom",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2616",
         "    #[inline]\n"
         "    fn from(s: &mut str) -> String {\n",
         {"s"}},
        {"FsSymlinkmetadata",
         "rs",
         "Rust 1.63, library/std/src/fs.rs:1681",
         "#[stable(feature = \"symlink_metadata\", since = \"1.1.0\")]\n"
         "pub fn symlink_metadata<P: AsRef<Path>>(path: P) -> io::Result<Metadata> {\n",
         {"path"}},
        {"ProcessCode",
         "rs",
         "Rust 1.63, library/std/src/process.rs:1535",
         "    #[must_use]\n"
         "    #[stable(feature = \"process\", since = \"1.0.0\")]\n"
         "    pub fn code(&self) -> Option<i32> {\n",
         {}},
        {"ModDerefmut",
         "rs",
         "Rust 1.63, library/std/src/io/mod.rs:1184",
         "    #[inline]\n"
         "    fn deref_mut(&mut self) -> &mut [u8] {\n",
         {}},
        {"ProcessCode2",
         "rs",
         "Rust 1.63, library/std/src/process.rs:1623",
         "    #[must_use]\n"
         "    pub fn code(&self) -> Option<i32> {\n",
         {}},
        {"ModRsplitnmut",
         "rs",
         "Rust 1.63, library/core/src/slice/mod.rs:2135",
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    #[inline]\n"
         "    pub fn rsplitn_mut<F>(&mut self, n: usize, pred: F) -> RSplitNMut<'_, T, F>\n"
         "    where\n"
         "        F: FnMut(&T) -> bool,\n",
         {"n", "pred"}},
        {"ModIntoiter",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:2709",
         "    fn into_iter(self) -> slice::IterMut<'a, T> {\n",
         {}},
        {"StringFmt2",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:1936",
         "    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {\n",
         {"f"}},
        {"ResultAndthen",
         "rs",
         "Rust 1.63, library/core/src/result.rs:1348",
         "    #[inline]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    pub fn and_then<U, F: FnOnce(T) -> Result<U, E>>(self, op: F) -> Result<U, E> {\n",
         {"op"}},
        {"ProcessFmt",
         "rs",
         "Rust 1.63, library/std/src/process.rs:1114",
         "    fn fmt(&self, fmt: &mut fmt::Formatter<'_>) -> fmt::Result {\n",
         {"fmt"}},
        {"ModAligntooffsets",
         "rs",
         "Rust 1.63, library/core/src/slice/mod.rs:3346",
         "    fn align_to_offsets<U>(&self) -> (usize, usize) {\n",
         {}},
        {"IteratorCheck",
         "rs",
         "Rust 1.63, library/core/src/iter/traits/iterator.rs:2595",
         "        #[inline]\n"
         "        fn check<T>(mut f: impl FnMut(T) -> bool) -> impl FnMut((), T) -> ControlFlow<()> {\n",
         {"f"}},
        {"ModSplitinclusive",
         "rs",
         "Rust 1.63, library/core/src/slice/mod.rs:1939",
         "    #[stable(feature = \"split_inclusive\", since = \"1.51.0\")]\n"
         "    #[inline]\n"
         "    pub fn split_inclusive<F>(&self, pred: F) -> SplitInclusive<'_, T, F>\n"
         "    where\n"
         "        F: FnMut(&T) -> bool,\n",
         {"pred"}},
        {"ModStreamlen",
         "rs",
         "Rust 1.63, library/std/src/io/mod.rs:1828",
         "    #[unstable(feature = \"seek_stream_len\", issue = \"59359\")]\n"
         "    fn stream_len(&mut self) -> Result<u64> {\n",
         {}},
        {"IteratorLt",
         "rs",
         "Rust 1.63, library/core/src/iter/traits/iterator.rs:3584",
         "    #[stable(feature = \"iter_order\", since = \"1.5.0\")]\n"
         "    fn lt<I>(self, other: I) -> bool\n"
         "    where\n"
         "        I: IntoIterator,\n"
         "        Self::Item: PartialOrd<I::Item>,\n"
         "        Self: Sized,\n",
         {"other"}},
        {"StringSizehint",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2915",
         "    fn size_hint(&self) -> (usize, Option<usize>) {\n",
         {}},
        {"TcpSetnodelay",
         "rs",
         "Rust 1.63, library/std/src/net/tcp.rs:481",
         "    #[stable(feature = \"net2_mutators\", since = \"1.9.0\")]\n"
         "    pub fn set_nodelay(&self, nodelay: bool) -> io::Result<()> {\n",
         {"nodelay"}},
        {"StringDrop", "rs", "Rust 1.63, library/alloc/src/string.rs:2861", "    fn drop(&mut self) {\n", {}},
        {"ModAsinner",
         "rs",
         "Rust 1.63, library/std/src/thread/mod.rs:1510",
         "    fn as_inner(&self) -> &imp::Thread {\n",
         {}},
        {"StringClear",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:1709",
         "    #[inline]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    pub fn clear(&mut self) {\n",
         {}},
        {"MapGetmut",
         "rs",
         "Rust 1.63, library/std/src/collections/hash/map.rs:2779",
         "    #[inline]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    pub fn get_mut(&mut self) -> &mut V {\n",
         {}},
        {"ModIssorted",
         "rs",
         "Rust 1.63, library/core/src/slice/mod.rs:3681",
         "    #[inline]\n"
         "    #[unstable(feature = \"is_sorted\", reason = \"new API\", issue = \"53485\")]\n"
         "    #[must_use]\n"
         "    pub fn is_sorted(&self) -> bool\n"
         "    where\n"
         "        T: PartialOrd,\n",
         {}},
        {"MutexClearpoison",
         "rs",
         "Rust 1.63, library/std/src/sync/mutex.rs:401",
         "    #[inline]\n"
         "    #[unstable(feature = \"mutex_unpoison\", issue = \"96469\")]\n"
         "    pub fn clear_poison(&self) {\n",
         {}},
        {"ModDrop",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:1541",
         "            fn drop(&mut self) {\n",
         {}},
        {"EnvSizehint",
         "rs",
         "Rust 1.63, library/std/src/env.rs:173",
         "    fn size_hint(&self) -> (usize, Option<usize>) {\n",
         {}},
        {"ProcessIntoinner",
         "rs",
         "Rust 1.63, library/std/src/process.rs:374",
         "    fn into_inner(self) -> AnonPipe {\n",
         {}},
        {"ProcessReport",
         "rs",
         "Rust 1.63, library/std/src/process.rs:2161",
         "    fn report(self) -> ExitCode {\n",
         {}},
        {"ModLowerbound",
         "rs",
         "Rust 1.63, library/std/src/io/mod.rs:2714",
         "    #[inline]\n"
         "    default fn lower_bound(&self) -> usize {\n",
         {}},
        {"OptionClonefrom",
         "rs",
         "Rust 1.63, library/core/src/option.rs:1895",
         "    #[inline]\n"
         "    fn clone_from(&mut self, source: &Self) {\n",
         {"source"}},
        {"MapInserthashednocheck",
         "rs",
         "Rust 1.63, library/std/src/collections/hash/map.rs:2016",
         "    #[inline]\n"
         "    #[unstable(feature = \"hash_raw_entry\", issue = \"56167\")]\n"
         "    pub fn insert_hashed_nocheck(self, hash: u64, key: K, value: V) -> (&'a mut K, &'a mut V)\n"
         "    where\n"
         "        K: Hash,\n"
         "        S: BuildHasher,\n",
         {"hash", "key", "value"}},
        {"FsWrite",
         "rs",
         "Rust 1.63, library/std/src/fs.rs:798",
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    pub fn write(&mut self, write: bool) -> &mut Self {\n",
         {"write"}},
        {"ModClonefrom",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:2543",
         "    fn clone_from(this: &mut Self, other: &Self);\n",
         {"this", "other"}},
        {"StringFrom2",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2604",
         "    #[inline]\n"
         "    fn from(s: &str) -> String {\n",
         {"s"}},
        {"ModSplitat",
         "rs",
         "Rust 1.63, library/core/src/str/mod.rs:667",
         "    #[inline]\n"
         "    #[must_use]\n"
         "    #[stable(feature = \"str_split_at\", since = \"1.4.0\")]\n"
         "    pub fn split_at(&self, mid: usize) -> (&str, &str) {\n",
         {"mid"}},
        {"ModExtend",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:2717",
         "    #[inline]\n"
         "    fn extend<I: IntoIterator<Item = T>>(&mut self, iter: I) {\n",
         {"iter"}},
        {"ModWritefmt",
         "rs",
         "Rust 1.63, library/core/src/fmt/mod.rs:185",
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    fn write_fmt(mut self: &mut Self, args: Arguments<'_>) -> Result {\n",
         {"args"}},
        {"ModGetmut",
         "rs",
         "Rust 1.63, library/core/src/str/mod.rs:469",
         "    #[stable(feature = \"str_checked_slicing\", since = \"1.20.0\")]\n"
         "    #[rustc_const_unstable(feature = \"const_slice_index\", issue = \"none\")]\n"
         "    #[inline]\n"
         "    pub const fn get_mut<I: ~const SliceIndex<str>>(&mut self, i: I) -> Option<&mut I::Output> {\n",
         {"i"}},
        {"StringIsprefixof",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2142",
         "    #[inline]\n"
         "    fn is_prefix_of(self, haystack: &'a str) -> bool {\n",
         {"haystack"}},
        {"FsCreate",
         "rs",
         "Rust 1.63, library/std/src/fs.rs:364",
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    pub fn create<P: AsRef<Path>>(path: P) -> io::Result<File> {\n",
         {"path"}},
        {"ModFromelemin",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:2457",
         "#[doc(hidden)]\n"
         "#[cfg(not(no_global_oom_handling))]\n"
         "#[unstable(feature = \"allocator_api\", issue = \"32838\")]\n"
         "pub fn from_elem_in<T: Clone, A: Allocator>(elem: T, n: usize, alloc: A) -> Vec<T, A> {\n",
         {"elem", "n", "alloc"}},
        {"IteratorCheck2",
         "rs",
         "Rust 1.63, library/core/src/iter/traits/iterator.rs:2542",
         "        #[inline]\n"
         "        fn check<T>(mut f: impl FnMut(T) -> bool) -> impl FnMut((), T) -> ControlFlow<()> {\n",
         {"f"}},
        {"OptionUnwrapor",
         "rs",
         "Rust 1.63, library/core/src/option.rs:793",
         "    #[inline]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    #[rustc_const_unstable(feature = \"const_option_ext\", issue = \"91930\")]\n"
         "    pub const fn unwrap_or(self, default: T) -> T\n"
         "    where\n"
         "        T: ~const Destruct,\n",
         {"default"}},
        {"ModReserveexact",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:868",
         "    #[cfg(not(no_global_oom_handling))]\n"
         "    #[stable(feature = \"rust1\", since = \"1.0.0\")]\n"
         "    pub fn reserve_exact(&mut self, additional: usize) {\n",
         {"additional"}},
        {"ModNew",
         "rs",
         "Rust 1.63, library/std/src/thread/mod.rs:1116",
         "    pub(crate) fn new(name: Option<CString>) -> Thread {\n",
         {"name"}},
        {"StringFromiter",
         "rs",
         "Rust 1.63, library/alloc/src/string.rs:2787",
         "    fn from_iter<I: IntoIterator<Item = String>>(it: I) -> Cow<'a, str> {\n",
         {"it"}},
        {"IteratorTryfind",
         "rs",
         "Rust 1.63, library/core/src/iter/traits/iterator.rs:2735",
         "    #[inline]\n"
         "    #[unstable(feature = \"try_find\", reason = \"new API\", issue = \"63178\")]\n"
         "    fn try_find<F, R>(&mut self, f: F) -> ChangeOutputType<R, Option<Self::Item>>\n"
         "    where\n"
         "        Self: Sized,\n"
         "        F: FnMut(&Self::Item) -> R,\n"
         "        R: Try<Output = bool>,\n"
         "        R::Residual: Residual<Option<Self::Item>>,\n",
         {"f"}},
        {"ModResize",
         "rs",
         "Rust 1.63, library/alloc/src/vec/mod.rs:2246",
         "    #[cfg(not(no_global_oom_handling))]\n"
         "    #[stable(feature = \"vec_resize\", since = \"1.5.0\")]\n"
         "    pub fn resize(&mut self, new_len: usize, value: T) {\n",
         {"new_len", "value"}},
        {"OptionFromresidual",
         "rs",
         "Rust 1.63, library/core/src/option.rs:2301",
         "    #[inline]\n"
         "    fn from_residual(residual: Option<convert::Infallible>) -> Self {\n",
         {"residual"}},
        {"IteratorFold",
         "rs",
         "Rust 1.63, library/core/src/iter/traits/iterator.rs:3025",
         "        #[inline]\n"
         "        fn fold<T>(mut compare: impl FnMut(&T, &T) -> Ordering) -> impl FnMut(T, T) -> T {\n",
         {"compare"}},
        {"ModPadformattedparts",
         "rs",
         "Rust 1.63, library/core/src/fmt/mod.rs:1519",
         "    fn pad_formatted_parts(&mut self, formatted: &numfmt::Formatted<'_>) -> Result {\n",
         {"formatted"}},
        {"ModPartitionpoint",
         "rs",
         "Rust 1.63, library/core/src/slice/mod.rs:3773",
         "    #[stable(feature = \"partition_point\", since = \"1.52.0\")]\n"
         "    #[must_use]\n"
         "    pub fn partition_point<P>(&self, mut pred: P) -> usize\n"
         "    where\n"
         "        P: FnMut(&T) -> bool,\n",
         {"pred"}},
    };
    // Returning by reference avoids copying the many strings. Entries keep the order written
    // above, and a case name that would occur twice takes a digit, as with StringFrom and
    // StringFrom2. The digit matters because two cases can hold the same text: IteratorCheck and
    // IteratorCheck2 differ only in name and source position, so those fields are what tells them
    // apart.
    return declarations;
}

}  // namespace testsupport
