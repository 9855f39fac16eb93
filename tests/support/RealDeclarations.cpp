/*
 * Supplies C and C++ declarations with the arguments expected from each, and builds the comment
 * text that a test can compare with real output. WideFunctionBox gives the template and
 * WideFunctionComment gives the filled-in result. Both go through BoxLine and start from the same
 * head text, so template and expectation keep one layout. The argument list of a table row is what
 * WideFunctionComment takes, and AnswerForArgument supplies the text after each argument. The
 * measure passed in decides how the padding before the right border is counted, which matters once
 * a name holds characters beyond ASCII.
 */
#include "tests/support/RealDeclarations.h"

#include "text/DisplayWidth.h"

namespace testsupport {

// The table is a function-local static, so it is built on the first call and is ready even if a
// caller asks for it while other static objects are still being initialised. An empty argument
// list is an expectation too: the declaration has no parameters, as with THIS alone, or none of
// its parameters has a name, as in "IN OUT PKTIMER". Unnamed parameters are left out without a
// gap, so Find expects just "lpszSub" although it has four parameters.
const std::vector<RealDeclaration>& RealDeclarations() {
    // Expected arguments are not bare names. As a rule the first word of the parameter goes and
    // the rest stays, default value included: "int mode = 0" gives "mode = 0", "const char* path"
    // gives "char* path", and "IN PKTIMER Timer" gives "PKTIMER Timer". A star written against the
    // type goes with it, while one written against the name stays: "IApplication* pApp" gives
    // "pApp", but "VARIANT *pVarResult" gives "*pVarResult". In NamesBeyondAscii the literal is
    // split before "e" because a hexadecimal escape takes in every hex digit that follows, so
    // "\x9Fe" would be read as one escape.
    static const std::vector<RealDeclaration> declarations = {
        // ---- Win32 SDK
        {"Win32Export",
         "WINBASEAPI HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD "
         "dwShareMode,\r\n"
         "    LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,\r\n"
         "    DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);",
         {"lpFileName", "dwDesiredAccess", "dwShareMode", "lpSecurityAttributes", "dwCreationDisposition",
          "dwFlagsAndAttributes", "hTemplateFile"}},
        {"SalAnnotations",
         "_Success_(return != FALSE) BOOL WINAPI ReadFile(_In_ HANDLE hFile,\n"
         "    _Out_writes_bytes_to_opt_(nNumberOfBytesToRead, *lpNumberOfBytesRead) LPVOID lpBuffer,\n"
         "    _In_ DWORD nNumberOfBytesToRead, _Out_opt_ LPDWORD lpNumberOfBytesRead,\n"
         "    _Inout_opt_ LPOVERLAPPED lpOverlapped);",
         {"HANDLE hFile", "LPVOID lpBuffer", "DWORD nNumberOfBytesToRead", "LPDWORD lpNumberOfBytesRead",
          "LPOVERLAPPED lpOverlapped"}},
        {"MacroWithReturnType",
         "LWSTDAPI_(DWORD) SHCopyKeyW(HKEY hkeySrc, LPCWSTR pszSrcSubKey, HKEY hkeyDest, DWORD fReserved);",
         {"hkeySrc", "pszSrcSubKey", "hkeyDest", "fReserved"}},
        {"WindowProcedure",
         "LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)",
         {"hWnd", "message", "wParam", "lParam"}},
        {"PointerTypedefWithoutNames",
         "typedef LRESULT (CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);",
         {}},
        {"UnnamedPointers",
         "unsigned char * __RPC_USER HACCEL_UserMarshal(ULONG *, unsigned char *, HACCEL *);",
         {}},
        {"PreprocessorLinesInTheList",
         "BOOL GetVersionInfo(LPCTSTR pszPath,\r\n"
         "#if (WINVER >= 0x0500) // (new flags)\r\n"
         "                    DWORD dwFlags,\r\n"
         "#endif\r\n"
         "                    LPVOID pData)",
         {"pszPath", "dwFlags", "pData"}},
        {"Declspec", "__declspec(dllexport) int __stdcall Add(int a, int b)", {"a", "b"}},
        {"DeprecationWithMessage",
         "__MINGW_ATTRIB_DEPRECATED_MSG(\"use strcpy_s (safer)\") char* strcpy(char* _Dest, const char* "
         "_Source);",
         {"_Dest", "char* _Source"}},
        {"AttributeInBrackets",
         "[[deprecated(\"use Open2(path)\")]] bool Open(const char* path, int mode = 0);",
         {"char* path", "mode = 0"}},
        {"DigitSeparator",
         "DWORD Wait(DWORD dwMilliseconds = 1'000, BOOL bAlertable = FALSE)",
         {"dwMilliseconds = 1'000", "bAlertable = FALSE"}},
        // ---- COM
        {"StdMethod",
         "STDMETHOD(OnConnection)(IApplication* pApp, VARIANT_BOOL bFirstTime, long dwCookie,\n"
         "                        VARIANT_BOOL* OnConnection);",
         {"pApp", "bFirstTime", "dwCookie", "OnConnection"}},
        {"StdMethodImplementation", "STDMETHODIMP_(BOOL) CCommands::IsReady(long nTimeout)", {"nTimeout"}},
        {"ComThisFirst",
         "STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppvObject) PURE;",
         {"riid", "ppvObject"}},
        {"ComThisOnly", "STDMETHOD_(ULONG, AddRef)(THIS) PURE;", {}},
        {"MidlComments",
         "virtual HRESULT STDMETHODCALLTYPE Invoke(\n"
         "    /* [annotation][in] */ _In_ DISPID dispIdMember,\n"
         "    /* [in] */ REFIID riid,\n"
         "    /* [in] */ LCID lcid,\n"
         "    /* [in] */ WORD wFlags,\n"
         "    /* [out][in] */ DISPPARAMS *pDispParams,\n"
         "    /* [out] */ VARIANT *pVarResult,\n"
         "    /* [out] */ EXCEPINFO *pExcepInfo,\n"
         "    /* [out] */ UINT *puArgErr) = 0;",
         {"DISPID dispIdMember", "riid", "lcid", "wFlags", "*pDispParams", "*pVarResult", "*pExcepInfo",
          "*puArgErr"}},
        {"CVtableEntry",
         "HRESULT (STDMETHODCALLTYPE *QueryInterface)(IUnknown *This, REFIID riid, void **ppvObject);",
         {"*This", "riid", "**ppvObject"}},
        {"ComApi",
         "HRESULT STDAPICALLTYPE CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext,\n"
         "                                        REFIID riid, LPVOID FAR* ppv);",
         {"rclsid", "pUnkOuter", "dwClsContext", "riid", "FAR* ppv"}},
        // ---- MFC
        {"LineComments",
         "BOOL CMyWnd::Create(LPCTSTR lpszClassName, // registered class, or NULL\n"
         "                    LPCTSTR lpszWindowName, // (the title)\n"
         "                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,\n"
         "                    CCreateContext* pContext = NULL)",
         {"lpszClassName", "lpszWindowName", "dwStyle", "RECT& rect", "pParentWnd", "nID",
          "pContext = NULL"}},
        {"CommentedOutName",
         "void CMyView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint)",
         {"lHint", "pHint"}},
        {"UnnamedReferences", "int CString::Compare(const CString&, const CString&) const", {}},
        {"MessageHandler", "afx_msg void OnSize(UINT nType, int cx, int cy);", {"nType", "cx", "cy"}},
        {"UnnamedByValue",
         "int Find(const CString, struct tm, typename T::size_type, LPCTSTR lpszSub) const;",
         {"lpszSub"}},
        {"UnnamedBuiltInTypes", "virtual void Serialize(unsigned int, long double, const char* const)", {}},
        // ---- DDK
        {"DdkAnnotations",
         "NTSTATUS IoCreateDevice(IN PDRIVER_OBJECT DriverObject, IN ULONG DeviceExtensionSize,\n"
         "                        IN PUNICODE_STRING DeviceName OPTIONAL, IN DEVICE_TYPE DeviceType,\n"
         "                        IN ULONG DeviceCharacteristics, IN BOOLEAN Exclusive,\n"
         "                        OUT PDEVICE_OBJECT *DeviceObject)",
         {"PDRIVER_OBJECT DriverObject", "ULONG DeviceExtensionSize", "PUNICODE_STRING DeviceName",
          "DEVICE_TYPE DeviceType", "ULONG DeviceCharacteristics", "BOOLEAN Exclusive",
          "PDEVICE_OBJECT *DeviceObject"}},
        {"DdkOptionalWithDefault",
         "VOID KeSetTimer(IN PKTIMER Timer, IN PKDPC Dpc OPTIONAL = NULL)",
         {"PKTIMER Timer", "PKDPC Dpc = NULL"}},
        {"DdkUnnamedWithAnnotations", "NTKERNELAPI BOOLEAN NTAPI KeCancelTimer(IN OUT PKTIMER);", {}},
        {"DdkDeprecated",
         "DECLSPEC_DEPRECATED_DDK(\"Use IoAllocateIrpEx\") NTKERNELAPI PIRP NTAPI IoAllocateIrp(\n"
         "    _In_ CCHAR StackSize, _In_ BOOLEAN ChargeQuota);",
         {"CCHAR StackSize", "BOOLEAN ChargeQuota"}},
        // ---- Qt
        {"QtDefaultArgument",
         "Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;",
         {"QModelIndex &index", "role = Qt::DisplayRole"}},
        {"QtConstructor",
         "explicit QWidget(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());",
         {"*parent = nullptr", "f = Qt::WindowFlags()"}},
        {"QtCharacterLiteral",
         "QString arg(qlonglong a, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(',')) "
         "const;",
         {"a", "fieldWidth = 0", "base = 10", "fillChar = QLatin1Char(',')"}},
        {"QtUnnamedWithDefault",
         "static QMetaObject::Connection connect(const QObject *sender, const char *signal,\n"
         "    const QObject *receiver, const char *member, Qt::ConnectionType = Qt::AutoConnection);",
         {"QObject *sender", "char *signal", "QObject *receiver", "char *member"}},
        {"DollarInADefault",
         "wxString Format(const wxString& fmt = wxS(\"$%s\"), int width = 0) const;",
         {"wxString& fmt = wxS(\"$%s\")", "width = 0"}},
        {"QtDeprecated",
         "QT_DEPRECATED_X(\"Use split(QChar, Qt::SplitBehavior)\") QStringList split(const QString &sep,\n"
         "    SplitBehavior behavior = KeepEmptyParts, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;",
         {"QString &sep", "behavior = KeepEmptyParts", "cs = Qt::CaseSensitive"}},
        // ---- Standard library
        {"Template",
         "template <class InputIt, class T> T accumulate(InputIt first, InputIt last, T init);",
         {"first", "last", "init"}},
        {"TemplateArgumentsWithCommas",
         "template<typename _Tp, typename _Alloc = std::allocator<_Tp>>\n"
         "void swap(vector<_Tp, _Alloc>& __x, vector<_Tp, _Alloc>& __y) noexcept(noexcept(__x.swap(__y)))",
         {"__x", "__y"}},
        {"ComparisonNeverCloses",
         "void f(std::function<void (int)> cb, bool b = x < y)",
         {"cb", "b = x < y"}},
        {"ComparisonsAreNoBrackets",
         "void f(bool b = x <= y, bool c = z > 0, int d = n << 2)",
         {"b = x <= y", "c = z > 0", "d = n << 2"}},
        {"LessThanAfterANumber",
         "void g(bool b = 1<2, int n = (x)<3, int m = 0)",
         {"b = 1<2", "n = (x)<3", "m = 0"}},
        {"CallOperator", "bool operator()(const Key& lhs, const Key& rhs) const", {"Key& lhs", "Key& rhs"}},
        {"LessOperator",
         "friend bool operator<(const pair<T1, T2>& x, const pair<T1, T2>& y);",
         {"pair<T1, T2>& x", "pair<T1, T2>& y"}},
        {"StreamOperator", "std::ostream& operator<<(std::ostream& os, const Point& p)", {"os", "Point& p"}},
        {"GlibcRestrict",
         "extern int snprintf (char *__restrict __s, size_t __maxlen,\n"
         "                     const char *__restrict __format, ...)\n"
         "     __THROWNL __attribute__ ((__format__ (__printf__, 3, 4)));",
         {"*__restrict __s", "__maxlen", "char *__restrict __format"}},
        {"FunctionReturningAPointer",
         "void (*signal(int sig, void (*func)(int)))(int);",
         {"sig", "(*func)(int)"}},
        {"PointerVariable", "int (*pfnCompare)(const void* a, const void* b)", {"void* a", "void* b"}},
        {"PointerParameter",
         "void qsort(void* base, size_t num, size_t size, int (*compar)(const void*, const void*));",
         {"base", "num", "size", "(*compar)(const void*, const void*)"}},
        {"ArrayPointerReturned",
         "template <typename T, size_t N> char (*countof_helper(T (&arr)[N]))[N];",
         {"(&arr)[N]"}},
        {"NoBlankBeforeTheName",
         "template<class T> QSequentialIterableImpl(const T*p, const QIcon&icon, int index)",
         {"T*p", "QIcon&icon", "index"}},
        {"DeclaratorRightAfterTheType",
         "explicit ConverterMemberFunction(To(From::*function)() const)",
         {"(From::*function)() const"}},
        {"MemberFunctionPointer", "explicit mem_fun1_t(_Ret (_Tp::*__pf)(_Arg))", {"(_Tp::*__pf)(_Arg)"}},
        {"AttributeAfterTheName",
         "virtual void* _M_get_deleter(const type_info& __ti [[__gnu__::__unused__]]) noexcept",
         {"type_info& __ti"}},
        {"GnuAttributeAfterTheName",
         "void deallocate(_Tp* __p, size_type __n __attribute__ ((__unused__)))",
         {"__p", "__n"}},
        {"PackExpansion",
         "template <typename... Args> iterator emplace(const_iterator pos, Args&&... args);",
         {"pos", "args"}},
        {"OperatorNewArray",
         "void* operator new[](std::size_t count, const std::nothrow_t& tag) noexcept;",
         {"count", "std::nothrow_t& tag"}},
        {"ArrayReference",
         "void Fill(int (&values)[4], int n = sizeof(int) * 2)",
         {"(&values)[4]", "n = sizeof(int) * 2"}},
        {"ParenthesisInAComment",
         "/* Parses (and checks) the text */ int Parse(const char* pszText, int nLength)",
         {"char* pszText", "nLength"}},
        {"QuotesHideBrackets",
         "void Set(const char* name, char sep = ',', const char* quote = \"\\\",(\")",
         {"char* name", "sep = ','", "char* quote = \"\\\",(\""}},
        {"ExternC", "extern \"C\" int __cdecl printf(const char* _Format, ...);", {"char* _Format"}},
        // ---- Shapes of C and C++ sources
        {"OldStyleDefinition", "int\nmain(argc, argv)\nint argc;\nchar **argv;", {"argc", "**argv"}},
        {"OldStyleDeclarationOfTwo", "float dot(v1, v2) float v1[3], v2[3];", {"v1[3]", "v2[3]"}},
        {"OldStyleWithAnUndeclaredName",
         "char *\ncopy(to, from, n)\nregister char *to, *from;\n{",
         {"char *to", "*from", "n"}},
        {"NoBlankBetweenTypeAndName",
         "static int clusterAddSlots(clusterNode *node, char**err, quadcel*qtemp, "
         "idList<idAFBody*>&sortedList)",
         {"*node", "**err", "*qtemp", "&sortedList"}},
        {"DeclaratorsWithoutABlankBeforeTheirParenthesis",
         "template <class T, size_t N, class R> void apply(const T(&a)[N], R(*f)(), void(callback)(dict*))",
         {"T(&a)[N]", "(*f)()", "(callback)(dict*)"}},
        {"AnnotatedUnnamedParameters",
         "LRESULT CALLBACK LowLevelHook(_In_ int nCode, _In_ WPARAM, _In_ LPARAM /*lParam*/, __inout_opt "
         "LPVOID,\n"
         "    _In_reads_(cb) const BYTE*, _Out_writes_(cb) BYTE* pbOut)",
         {"int nCode", "BYTE* pbOut"}},
        {"UnnamedArrays", "static void MD4Transform (UINT4 [4], const unsigned char [64]);", {}},
        {"BlankBeforeTemplateArguments",
         "bool operator<(basic_pstream <Char, Traits> & p, std::vector\n    <T, A>& v) const",
         {"& p", "v"}},
        {"MacroCallInTheReturnType",
         "SLOT_CLASS_NAME(NUM_ARGS)& track(const weak_ptr<void> &tracked)",
         {"weak_ptr<void> &tracked"}},
        {"MacroCallWithTemplateArgumentsInTheReturnType",
         "_mfi::BOOST_MEM_FN_NAME(mf0)<R, T> mem_fn(R (BOOST_MEM_FN_CC T::*f) ())",
         {"(BOOST_MEM_FN_CC T::*f) ()"}},
        {"MacroCallAfterAnUnnamedParameter",
         "RT unchecked_factorial(unsigned int BOOST_MATH_APPEND_EXPLICIT_TEMPLATE_TYPE(RT));",
         {}},
        {"MacroCallAfterANamedParameter",
         "RT factorial(unsigned int i BOOST_MATH_APPEND_EXPLICIT_TEMPLATE_TYPE(RT));",
         {"int i"}},
        {"NamesBeyondAscii",
         "int Z\xC3\xA4hle(const char* Gr\xC3\xB6\xC3\x9F"
         "e, wchar_t* \xC3\xBF, int \xC3\xA9 = 0)",
         {"char* Gr\xC3\xB6\xC3\x9F"
          "e",
          "\xC3\xBF", "\xC3\xA9 = 0"}},
    };
    // The reference stays good until the program's static objects are destroyed, so a caller may
    // keep iterators or pointers to the rows.
    return declarations;
}

namespace {

// Counts from zero: 148 columns of text and padding, then the two characters of the border, which
// gives the 150 of a full line. After the 15 characters of the head, the 4 of the separator and
// the 22 of an answer with a one-digit number, 148 - 15 - 4 - 22 = 107 columns are left for an
// argument.
const std::size_t kBorderColumn = 148;
// Used by both the template and the expected comment, so a change here moves both together. Its 15
// characters also set the column where the second and later arguments start.
const std::string kBoxHead = "// Arguments : ";

// Pads the text with blanks up to the border column and closes the line. The line ends in a bare
// line feed, also for rows whose declaration has CR LF line ends, so the expected text does not
// follow the declaration's line ends.
std::string BoxLine(const std::string& text, layout::Measure measure) {
    // The measures differ for UTF-8 text. The argument "char* Größe" takes 13 bytes but has 11
    // characters, as ö and ß take two bytes each. As first argument its line is 15 + 13 + 4 + 22 =
    // 54 bytes long, so counting bytes leaves 94 blanks, where counting 52 columns would leave 96.
    // A measure other than Bytes takes the display width.
    const std::size_t width =
        measure == layout::Measure::Bytes ? text.size() : text::DisplayWidth(text).value;
    // Both numbers are unsigned, so the comparison has to come before the subtraction: for a text
    // of 160, 148 - 160 would wrap round to a huge count and the string could not be built. A text
    // that reaches or passes the border column gets no blanks, and the border follows it directly.
    return text + std::string(kBorderColumn > width ? kBorderColumn - width : 0, ' ') + "//\n";
}

}  // namespace

// The text is plain ASCII, one byte to a character, so counting bytes is enough and the caller has
// no measure to choose. Head and placeholder take 15 + 18 = 33 columns, which leaves 115 blanks
// before the border.
std::string WideFunctionBox() { return BoxLine(kBoxHead + "$FUNCTIONARGUMENT$", layout::Measure::Bytes); }

// Turns the zero-based index into a number from one: index 0 gives "what argument 1 is for". As
// the number differs for each argument, answers given in the wrong order show up in a comparison.
std::string AnswerForArgument(std::size_t k) { return "what argument " + std::to_string(k + 1) + " is for"; }

// Builds the expected comment line by line, in the order of the arguments, which also fixes the
// number in each answer. For "a" and "b" the first line reads "// Arguments : a  : what argument 1
// is for", the second has "b" under "a" with answer 2, and a third holds nothing but the comment
// sign and the border. The arguments go in as they are, so they must already have the form used in
// the table.
std::string WideFunctionComment(const std::vector<std::string>& arguments, layout::Measure measure) {
    // Without arguments the comment is this one line: no answer follows "None", and the closing
    // blank line is left out as well. The test has to come first, since the code below would
    // return just the blank line for an empty list.
    if (arguments.empty()) return BoxLine(kBoxHead + "None", measure);
    std::string comment;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        // The label stands on the first line alone. Later lines put blanks in its place: the
        // comment sign takes 2 of the 15 characters, so 13 blanks bring the argument to the same
        // column as the first one.
        const std::string head = k == 0 ? kBoxHead : "//" + std::string(kBoxHead.size() - 2, ' ');
        // The line is measured with its answer already in it, so the border stays in one column
        // however long the argument is. For the argument "a" that is 15 + 1 + 4 + 22 = 42 columns
        // of text and 106 blanks.
        comment += BoxLine(head + arguments[k] + "  : " + AnswerForArgument(k), measure);
    }
    // The closing line goes through BoxLine too, so it gets 146 blanks between its comment sign
    // and the border.
    return comment + BoxLine("//", measure);
}

}  // namespace testsupport
