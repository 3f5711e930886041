#pragma once

class QWidget;

// Sets the interface font of the language (UiFont: name, size in points,
// Windows character set) on the form and on each of its labels, buttons,
// check and radio boxes, edits, text edits, tab widgets, combo boxes, item
// views, group boxes and plain frames (panels); labels also resize to their
// text. Widgets of other kinds keep a font of their own; without one they
// follow the form's font, as Qt passes fonts down. A size that is not a
// decimal number keeps each widget's own size.
//
// Qt chooses glyphs by script, so the character set does not change the
// drawing; it is kept on each widget as the property "fontCharset" for the
// code that sends text in the language's code page.
void ApplyLanguageFont(QWidget *form);
