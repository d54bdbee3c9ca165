// Binding of the SimConnect client library.
//
// Windows: the client DLL is loaded at run time by name and its five
// operations are looked up; a missing DLL or operation leaves the module
// without a connection, as a failed open does.  Linux: the stand-in's
// operations, linked in.
#include "simconnect.h"

#if defined(_WIN32)

#include <windows.h>

#include <cstdio>

#ifndef SIMCONNECT_LIBRARY_NAME
#define SIMCONNECT_LIBRARY_NAME "SimConnect.dll"
#endif

namespace {

constinit HMODULE client_library = nullptr;

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// "X:\..." or "\\server\...": a path that no folder is put in front of.
bool is_fully_qualified(const char* name) {
    const bool drive = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) &&
                       name[1] == ':' && is_separator(name[2]);
    return drive || (is_separator(name[0]) && is_separator(name[1]));
}

bool carries_path(const char* name) {
    for (const char* c = name; *c; ++c) {
        if (is_separator(*c) || *c == ':') return true;
    }
    return false;
}

// The library (and what it imports) is looked for only in the host
// program's folder and the system folders: never in the working folder,
// where the logs are written, nor on PATH.  A name with a path is loaded
// from that path made fully qualified, as these search flags need: a
// relative one lies under the program's folder, not the working folder;
// slashes become backslashes.
HMODULE load_client_library(const char* library_name) {
    const DWORD trusted_folders = LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    if (!carries_path(library_name)) return LoadLibraryExA(library_name, nullptr, trusted_folders);
    char path[MAX_PATH];
    int length;
    if (is_fully_qualified(library_name)) {
        length = std::snprintf(path, sizeof path, "%s", library_name);
    } else {
        char program[MAX_PATH];
        DWORD end = GetModuleFileNameA(nullptr, program, sizeof program);
        if (end == 0 || end >= sizeof program) return nullptr;
        while (end > 0 && !is_separator(program[end - 1])) --end;
        program[end] = '\0';
        length = std::snprintf(path, sizeof path, "%s%s", program, library_name);
    }
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) return nullptr;
    for (char* c = path; *c; ++c) {
        if (*c == '/') *c = '\\';
    }
    return LoadLibraryExA(path, nullptr, trusted_folders);
}

template <typename Operation>
bool resolve(Operation*& operation, const char* name) {
    operation = reinterpret_cast<Operation*>(reinterpret_cast<void*>(GetProcAddress(client_library, name)));
    return operation != nullptr;
}

}  // namespace

bool bind_simconnect_library(const char* library_name, simconnect_operations* operations) {
    release_simconnect();
    client_library = load_client_library(library_name);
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
