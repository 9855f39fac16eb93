// The type library of TAVELIN.dll read back through the platform's own
// ITypeLib and ITypeInfo, as a type-library viewer shows it.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>

#include "ServerTestSupport.h"
#include "server/Guids.h"
#include "win/Scoped.h"

namespace {

// A null BSTR stands for an empty string in COM, so both come out as L"". Taking the length from
// SysStringLen keeps embedded zeros, which would then show up as a mismatch.
std::wstring Text(const win::UniqueBstr& text) {
    return text ? std::wstring(text.get(), ::SysStringLen(text.get())) : std::wstring();
}

class TypeLibrary : public ::testing::Test {
protected:
    // Loads version 1.0 with locale 0 through the registry. If that fails, the DLL is registered
    // with regsvr32 first, and the load is tried again. A library that is already registered is
    // used as it stands, and no teardown undoes the registration. A failed ASSERT here keeps the
    // test body from running with a null library.
    void SetUp() override {
        if (FAILED(::LoadRegTypeLib(LIBID_Tavelin, 1, 0, 0, m_library.put()))) {
            ASSERT_EQ(0u, servertest::RunRegsvr32(servertest::DllPath()));
        }
        ASSERT_EQ(S_OK, ::LoadRegTypeLib(LIBID_Tavelin, 1, 0, 0, m_library.put()));
    }

    // The vtable half of ICommands.
    win::ComPtr<ITypeInfo> InterfaceHalf() {
        // GetTypeInfoOfGuid yields the dispatch half of a dual interface. Index -1 is the special
        // implementation index that leads from there to the vtable half. ASSERT cannot be used in
        // a function that returns a value, so callers check the returned pointer themselves before
        // using it.
        win::ComPtr<ITypeInfo> dispatch, vtable;
        EXPECT_EQ(S_OK, m_library->GetTypeInfoOfGuid(IID_ICommands, dispatch.put()));
        HREFTYPE reference = 0;
        EXPECT_EQ(S_OK, dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference));
        EXPECT_EQ(S_OK, dispatch->GetRefTypeInfo(reference, vtable.put()));
        return vtable;
    }

    // Loaded anew for every test, since gtest builds a fresh fixture object each time.
    win::ComPtr<ITypeLib> m_library;
};

TEST_F(TypeLibrary, LibraryAttributes) {
    TLIBATTR* attributes = nullptr;
    // The attribute block belongs to the library and has to go back through ReleaseTLibAttr, so
    // everything needed from it is read before that call.
    ASSERT_EQ(S_OK, m_library->GetLibAttr(&attributes));
    EXPECT_TRUE(::IsEqualGUID(LIBID_Tavelin, attributes->guid));
    EXPECT_EQ(1, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    EXPECT_EQ(0u, attributes->lcid);
    EXPECT_EQ(SYS_WIN32, attributes->syskind);
    // No flags of its own; the loader adds that it came from a file.
    EXPECT_EQ(0, attributes->wLibFlags & ~LIBFLAG_FHASDISKIMAGE);
    m_library->ReleaseTLibAttr(attributes);

    win::UniqueBstr name, help, helpFile;
    // Starts at 1 so that the 0 expected below proves the call wrote it.
    DWORD context = 1;
    // Index -1 asks for the documentation of the library itself rather than of one of its types.
    ASSERT_EQ(S_OK, m_library->GetDocumentation(-1, name.put(), help.put(), &context, helpFile.put()));
    EXPECT_EQ(L"Tavelin", Text(name));
    EXPECT_EQ(L"TAVELIN Developer Studio Add-in", Text(help));
    EXPECT_EQ(0u, context);
    EXPECT_EQ(L"", Text(helpFile));

    // An ASSERT, because the fixed indices 0 and 1 below make sense for exactly two types.
    ASSERT_EQ(2u, m_library->GetTypeInfoCount());
    TYPEKIND kind;
    ASSERT_EQ(S_OK, m_library->GetTypeInfoType(0, &kind));
    EXPECT_EQ(TKIND_DISPATCH, kind) << "ICommands first";
    ASSERT_EQ(S_OK, m_library->GetTypeInfoType(1, &kind));
    EXPECT_EQ(TKIND_COCLASS, kind) << "then Commands";
}

TEST_F(TypeLibrary, ICommandsIsADualInterfaceOnIDispatch) {
    win::ComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(S_OK, m_library->GetTypeInfoOfGuid(IID_ICommands, dispatch.put()));
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, dispatch->GetTypeAttr(&attributes));
    EXPECT_EQ(TKIND_DISPATCH, attributes->typekind);
    // Wine's loader drops FOLEAUTOMATION from the dispatch half it reports;
    // the flags as stored are checked on the DLL's resource.
    const WORD expectedFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    // Two checks together leave one flag open: this one demands FDUAL and FDISPATCHABLE, the next
    // forbids everything outside the three expected flags. So 0x1040 passes, and so does 0x1140
    // with FOLEAUTOMATION (0x100) added, while any further bit fails.
    EXPECT_EQ(TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE,
              attributes->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE));
    EXPECT_EQ(0, attributes->wTypeFlags & ~expectedFlags);
    EXPECT_EQ(0, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    // The same pointer is filled again for the vtable half below, so this block must be released
    // first.
    dispatch->ReleaseTypeAttr(attributes);

    win::UniqueBstr name, help;
    DWORD context = 1;
    ASSERT_EQ(S_OK, dispatch->GetDocumentation(MEMBERID_NIL, name.put(), help.put(), &context, nullptr));
    EXPECT_EQ(L"ICommands", Text(name));
    EXPECT_EQ(L"", Text(help));
    EXPECT_EQ(0u, context);

    win::ComPtr<ITypeInfo> vtable = InterfaceHalf();
    ASSERT_TRUE(vtable);
    ASSERT_EQ(S_OK, vtable->GetTypeAttr(&attributes));
    EXPECT_EQ(TKIND_INTERFACE, attributes->typekind);
    EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FDUAL);
    // Counts the interface's own methods; the seven inherited from IUnknown and IDispatch are not
    // among them. The single implemented type is the base interface, followed up below.
    EXPECT_EQ(8, attributes->cFuncs);
    EXPECT_EQ(1, attributes->cImplTypes);
    vtable->ReleaseTypeAttr(attributes);

    HREFTYPE baseReference = 0;
    win::ComPtr<ITypeInfo> base;
    // For an interface, implementation index 0 is the interface it derives from.
    ASSERT_EQ(S_OK, vtable->GetRefTypeOfImplType(0, &baseReference));
    ASSERT_EQ(S_OK, vtable->GetRefTypeInfo(baseReference, base.put()));
    win::UniqueBstr baseName;
    ASSERT_EQ(S_OK, base->GetDocumentation(MEMBERID_NIL, baseName.put(), nullptr, nullptr, nullptr));
    EXPECT_EQ(L"IDispatch", Text(baseName));
}

// Fixes the binary contract of the interface: callers bound to the vtable depend on slot order,
// late-bound callers on the DISPIDs. Slot and DISPID both follow from the index. With 4-byte
// pointers, the first method (index 0, DISPID 1) lies at offset 28 and the last (index 7, DISPID
// 8) at offset 56.
TEST_F(TypeLibrary, ICommandsHasTheEightMethodsInOrder) {
    // Name and help string in vtable order; the first method has no help string. A method inserted
    // or moved here must match the slot order of the library.
    const std::pair<const wchar_t*, const wchar_t*> methods[] = {
        {L"TavelinCommandMethod", L""},
        {L"FileHeaderComment", L"method FileHeaderComment"},
        {L"ShowOption", L"method ShowOption"},
        {L"FunctionComment", L"method FunctionComment"},
        {L"DoFunctionComment", L"method DoFunctionComment"},
        {L"ChangeLogComment", L"method ChangeLogComment"},
        {L"FormatCodeWithPreCondition", L"method FormatCodeWithPreCondition"},
        {L"UpdateComment", L"method UpdateComment"},
    };
    win::ComPtr<ITypeInfo> vtable = InterfaceHalf();
    ASSERT_TRUE(vtable);
    for (UINT index = 0; index < 8; ++index) {
        // Adds the method's number, counted from 1 like the DISPIDs, to any failure message inside
        // the loop.
        SCOPED_TRACE("method " + std::to_string(index + 1));
        FUNCDESC* function = nullptr;
        ASSERT_EQ(S_OK, vtable->GetFuncDesc(index, &function));
        EXPECT_EQ(static_cast<MEMBERID>(index + 1), function->memid) << "DISPIDs 1 to 8 in vtable order";
        EXPECT_EQ(FUNC_PUREVIRTUAL, function->funckind);
        EXPECT_EQ(INVOKE_FUNC, function->invkind);
        EXPECT_EQ(CC_STDCALL, function->callconv);
        EXPECT_EQ(0, function->cParams);
        EXPECT_EQ(0, function->cParamsOpt);
        EXPECT_EQ(0, function->wFuncFlags);
        EXPECT_EQ(VT_HRESULT, function->elemdescFunc.tdesc.vt);
        // After the three IUnknown and four IDispatch slots.
        EXPECT_EQ(static_cast<SHORT>((7 + index) * sizeof(void*)), function->oVft);
        // Copied because the description may not be read after ReleaseFuncDesc, while the
        // documentation lookup still needs the id.
        const MEMBERID id = function->memid;
        vtable->ReleaseFuncDesc(function);

        win::UniqueBstr name, help;
        DWORD context = 1;
        ASSERT_EQ(S_OK, vtable->GetDocumentation(id, name.put(), help.put(), &context, nullptr));
        EXPECT_EQ(methods[index].first, Text(name));
        EXPECT_EQ(methods[index].second, Text(help));
        EXPECT_EQ(0u, context);
    }
}

TEST_F(TypeLibrary, CommandsIsCreatableWithICommandsAsDefault) {
    win::ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(S_OK, m_library->GetTypeInfoOfGuid(CLSID_Commands, coclass.put()));
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, coclass->GetTypeAttr(&attributes));
    EXPECT_EQ(TKIND_COCLASS, attributes->typekind);
    // Compared as a whole, so any flag besides FCANCREATE fails the test.
    EXPECT_EQ(TYPEFLAG_FCANCREATE, attributes->wTypeFlags);
    EXPECT_EQ(1, attributes->cImplTypes);
    EXPECT_EQ(0, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    coclass->ReleaseTypeAttr(attributes);

    win::UniqueBstr name, help;
    ASSERT_EQ(S_OK, coclass->GetDocumentation(MEMBERID_NIL, name.put(), help.put(), nullptr, nullptr));
    EXPECT_EQ(L"Commands", Text(name));
    EXPECT_EQ(L"", Text(help));

    INT flags = 0;
    ASSERT_EQ(S_OK, coclass->GetImplTypeFlags(0, &flags));
    // Exact as well: the one interface is the default and is marked neither as an event source nor
    // as restricted.
    EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT, flags);
    HREFTYPE reference = 0;
    win::ComPtr<ITypeInfo> implemented;
    // Follows the coclass's reference to the type it names and compares GUIDs, which shows that
    // the default interface is ICommands itself and not one that merely shares its name.
    ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(0, &reference));
    ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(reference, implemented.put()));
    ASSERT_EQ(S_OK, implemented->GetTypeAttr(&attributes));
    EXPECT_TRUE(::IsEqualGUID(IID_ICommands, attributes->guid));
    implemented->ReleaseTypeAttr(attributes);
}

// Goes from the vtable half to its base interface and on to the library that defines it. That this
// is the standard OLE library, version 2.0, shows that IDispatch is referenced there and not
// redefined in this library.
TEST_F(TypeLibrary, ImportsStdOle2ForIDispatch) {
    win::ComPtr<ITypeInfo> vtable = InterfaceHalf();
    ASSERT_TRUE(vtable);
    HREFTYPE reference = 0;
    win::ComPtr<ITypeInfo> base;
    ASSERT_EQ(S_OK, vtable->GetRefTypeOfImplType(0, &reference));
    ASSERT_EQ(S_OK, vtable->GetRefTypeInfo(reference, base.put()));
    win::ComPtr<ITypeLib> imported;
    // GetContainingTypeLib also reports the type's position in its library; the test makes no use
    // of it.
    UINT index = 0;
    ASSERT_EQ(S_OK, base->GetContainingTypeLib(imported.put(), &index));
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, imported->GetLibAttr(&attributes));
    EXPECT_TRUE(::IsEqualGUID(IID_StdOle, attributes->guid));
    EXPECT_EQ(2, attributes->wMajorVerNum);
    EXPECT_EQ(0, attributes->wMinorVerNum);
    imported->ReleaseTLibAttr(attributes);
}

}  // namespace
