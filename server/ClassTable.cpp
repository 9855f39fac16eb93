// The class table of TAVELIN.dll: the add-in class is its only entry. The
// coclass Commands of the type library is not served: its one instance per
// connection is made by the add-in object.
#include "server/ClassEntry.h"

#include "addin/CDSAddIn.h"
#include "resources/resource.h"
#include "server/CClassFactory.h"
#include "server/CRegistrar.h"
#include "server/CServerModule.h"
#include "server/Guids.h"

namespace tavelin {
namespace {

HRESULT UpdateAddInRegistry(bool doRegister) {
    const CServerModule& module = CServerModule::Instance();
    ClassRegistration entry{&CLSID_DSAddIn,
                            kProgId,
                            kVersionIndependentProgId,
                            module.LoadResourceString(IDS_PROJNAME, 256),
                            module.ModulePath(),
                            kThreadingModel};
    if (!doRegister) {
        CRegistrar::UnregisterServerClass(entry);
        return S_OK;
    }
    return CRegistrar::RegisterServerClass(entry);
}

ClassEntry g_classTable[] = {
    {&CLSID_DSAddIn, &UpdateAddInRegistry, &CClassFactory::Create, &CDSAddIn::CreateInstance, {}, {nullptr}},
    {nullptr, nullptr, nullptr, nullptr, {}, {nullptr}},
};

}  // namespace

ClassEntry* ClassTable() { return g_classTable; }

}  // namespace tavelin
