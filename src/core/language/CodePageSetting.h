#pragma once

// Chooses the program's ANSI code page: [Option] AnsiCodePage of Option.ini
// when it names a code page the converter knows, otherwise the code page of
// the user-interface language (AppPaths.UiLcid). Run whenever the interface
// language is chosen or switched.
void ApplyAnsiCodePageSetting();
