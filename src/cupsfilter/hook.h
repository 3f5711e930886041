// The label command stream on standard output: the job header, the media
// actions before the first label, one BITMAP per page copy, and the PRINT
// commands. A page copy is printed by the PRINT written when the next one
// begins or when the job ends.
#pragma once

#include "devmode.h"

#include <cstddef>

// Lead-in and job header (SIZE and the set-up lines).
void start_doc(const DevMode& dev);
// The media actions before the first page copy, PRINT before each later one.
void start_page(const DevMode& dev);
// Set the fill bits of each row (in place), then send CLS and the BITMAP.
void printbitmap(const DevMode& dev, unsigned char* bitmap, std::size_t rowBytes, std::size_t width,
                 std::size_t height);
void end_page(const DevMode& dev);
// The last cut when one is owed, and the final PRINT.
void end_doc(const DevMode& dev);

void write_string(const char* text);
void write_bytes(const void* bytes, std::size_t size);
// Flush standard output; a failed write ends the job.
void flush_output();
