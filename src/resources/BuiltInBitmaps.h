#pragma once

// Makes the program's built-in bitmaps known to the framework, so that TBitmap::LoadFromResourceID
// finds them by number. Safe to call more than once.
void RegisterBuiltInBitmaps();
