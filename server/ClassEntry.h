#pragma once
// One row of the server's class table. The table is a fixed array that ends
// with an empty row (null clsid).
#include <windows.h>
#include <unknwn.h>

#include <atomic>

#include "win/Scoped.h"

namespace tavelin {

// Creates an instance of the class for a class object's CreateInstance.
using CreateInstanceFn = HRESULT (*)(IUnknown* outer, REFIID iid, void** out);
// Creates the class object that serves instances made by createInstance.
using CreateClassObjectFn = HRESULT (*)(CreateInstanceFn createInstance, IUnknown** out);
// Writes (doRegister true) or removes the class's registry entries.
using UpdateRegistryFn = HRESULT (*)(bool doRegister);

struct ClassEntry {
    const CLSID* clsid;
    UpdateRegistryFn updateRegistry;
    CreateClassObjectFn createClassObject;
    CreateInstanceFn createInstance;
    // The cached class object: owned by classObject, published through
    // classObjectView once it is complete so that readers need no lock.
    win::ComPtr<IUnknown> classObject;
    std::atomic<IUnknown*> classObjectView{nullptr};
};

}  // namespace tavelin

namespace tavelin {

// The server's class table (server/ClassTable.cpp).
ClassEntry* ClassTable();

}  // namespace tavelin
