#pragma once

#include <QString>

// Turns a picture file (".bmp", ".jpg", ".jpeg", ".png" or ".gif", the
// extension compared exactly) into a 1-bit black-and-white Windows bitmap of
// round(scale x width) by round(scale x height) pixels, halves rounded to
// even; a pixel is black when it is nearer to black than to white (transparent
// parts are white). Failures are shown in an error box (title ErrorTitle):
// "_Err_FileNotExist" for a missing source, "_E_IC" for anything that cannot
// be converted. The target file is written whole or not at all. True on
// success.
bool ImageToMonoBitmap(const QString &sourcePath, const QString &targetPath, float scale);

// True when the bitmap file exists and is at most `limit` pixels wide;
// otherwise an error box ("_Err_FileNotExist", "_E_ITW" when too wide, "_E_IC"
// when it is not a bitmap) and false.
bool CheckBitmapWidth(const QString &path, int limit);
