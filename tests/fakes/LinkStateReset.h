#pragma once

// Releases the global printer objects of the three link languages and
// clears the link's session flags, as at program start.
void ResetLinkState();
