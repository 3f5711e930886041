#pragma once

// The C interface of the two optional libraries that may sit in PrtDll/ beside
// the program: the language library Lumesk and the command library Cordask.
// Every text crosses as a null-terminated UTF-16 string. An out buffer holds
// OptionalLibraryTextCapacity characters; the library writes at most that
// many, and the program reads up to the first null.

#include <cstdint>

constexpr int OptionalLibraryTextCapacity = 255;

extern "C" {
// Lumesk
using LangInitFn = void (*)();
using LangUnInitFn = void (*)();
using LangSetLanguageIDFn = void (*)(const char16_t *languageId);
using LangSetLanguageFN_FullNameFn = void (*)(const char16_t *fullPath);
using LangReadIniFn = void (*)(const char16_t *fileName, const char16_t *section, const char16_t *key,
                               char16_t *out, int capacity);

// Cordask
using CmdsInitFn = void (*)();
using CmdsUnInitFn = void (*)();
using Cmds_SetIsDebugFn = void (*)(int isDebug);
using Cmds_SetTextFn = void (*)(const char16_t *text); // the setters of paths, names and keys
using Cmds_ActionFn = void (*)();
using Cmds_GetAppIsReadyFn = int (*)();
// Non-zero when out holds a replacement name.
using Cmds_TransformFn = std::uint8_t (*)(char16_t *name, char16_t *out);
using Cmds_GetPermissionByNoFn = int (*)(char16_t *number, std::uint8_t *flag, char16_t *out);
}
