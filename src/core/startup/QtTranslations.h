#pragma once

// Qt's own words (the titles, labels and buttons of its file dialogs and
// message boxes) in the interface language: Qt's translation catalogue of the
// language AppPaths.UiLcid names replaces the one installed before; a
// language Qt has no catalogue of gets Qt's English. Run whenever the
// interface language is chosen or switched.
void ApplyQtTranslations();
// Takes Qt's catalogue off again (a fresh start of the program).
void RemoveQtTranslations();
