// Binding of the SimConnect client library.
//
// Windows: the client DLL is loaded at run time by name and its five
// operations are looked up; a missing DLL or operation leaves the module
// without a connection, as a failed open does.  Linux: the stand-in's
// operations, linked in.
#include "simconnect.h"

#if defined(_WIN32)

#include <windows.h>

#ifndef SIMCONNECT_LIBRARY_NAME
#define SIMCONNECT_LIBRARY_NAME "SimConnect.dll"
#endif

namespace {

constinit HMODULE client_library = nullptr;

template <typename Operation>
bool resolve(Operation*& operation, const char* name) {
    operation = reinterpret_cast<Operation*>(reinterpret_cast<void*>(GetProcAddress(client_library, name)));
    return operation != nullptr;
}

}  // namespace

bool bind_simconnect_library(const char* library_name, simconnect_operations* operations) {
    release_simconnect();
    client_library = LoadLibraryA(library_name);
    if (client_library && resolve(operations->open, "SimConnect_Open") &&
        resolve(operations->call_dispatch, "SimConnect_CallDispatch") &&
        resolve(operations->subscribe_to_system_event, "SimConnect_SubscribeToSystemEvent") &&
        resolve(operations->request_system_state, "SimConnect_RequestSystemState") &&
        resolve(operations->close, "SimConnect_Close")) {
        return true;
    }
    release_simconnect();
    *operations = {};
    return false;
}

bool bind_simconnect(simconnect_operations* operations) {
    return bind_simconnect_library(SIMCONNECT_LIBRARY_NAME, operations);
}

void release_simconnect() {
    if (client_library) FreeLibrary(client_library);
    client_library = nullptr;
}

#else

#include "simconnect_standin.h"

bool bind_simconnect(simconnect_operations* operations) {
    *operations = {SimConnect_Open, SimConnect_CallDispatch, SimConnect_SubscribeToSystemEvent,
                   SimConnect_RequestSystemState, SimConnect_Close};
    return true;
}

void release_simconnect() {}

#endif
