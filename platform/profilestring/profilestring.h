#pragma once

// Reads one value from an INI-style text file the way the Windows profile-string
// reader does, so that network setting files written by other copies of the
// configuration tool read the same here:
// - section and key names are compared without regard to ASCII case;
// - blanks around names and values are trimmed, and one pair of matching quotes
//   ("..." or '...') around a value is stripped;
// - lines whose first non-blank character is ';' are comments;
// - the first matching key of the first matching section wins;
// - the value is cut to outSize - 1 bytes and always zero-terminated;
// - only a regular file is read (a FIFO or device reads as missing), and a line longer
//   than 64 KiB is passed over.
// Returns the number of bytes copied to out (0 for a missing or empty value, or a
// file that cannot be read; then defaultValue, when given, is copied instead and
// its length returned). out may be null only when outSize is 0.
int readProfileString(const char *section, const char *key, const char *defaultValue, char *out, int outSize,
                      const char *fileName);
