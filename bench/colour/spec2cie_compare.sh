#!/bin/sh
# Whole-process time of ArgyllCMS spec2cie on N spectra in a CGATS file, to hold
# against bench_colour's BM_RawRecordsToLabAndDensities (per-record time).
# Usage: bench/colour/spec2cie_compare.sh [N]   (default 100000)
set -eu
n=${1:-100000}
command -v spec2cie >/dev/null || { echo "spec2cie (Debian package argyll) is not installed" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk -v n="$n" 'BEGIN {
  print "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\nORIGINATOR \"bench\""
  print "KEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_XYZ\""
  print "KEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\nKEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.0\""
  print "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.0\"\nNUMBER_OF_FIELDS 43\nBEGIN_DATA_FORMAT"
  f = "SAMPLE_ID RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z"
  for (i = 0; i < 36; i++) f = f " SPEC_" 380 + 10 * i
  print f "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " n "\nBEGIN_DATA"
  for (k = 0; k < n; k++) {
    c = (k % 11) / 10; m = (k % 7) / 6; y = (k % 5) / 4
    line = (k + 1) " 0 0 0 0 0 0"
    for (i = 0; i < 36; i++) {
      l = 380 + 10 * i
      a = c * 1.3 * exp(-0.5 * ((l - 630) / 60) ^ 2) + m * 1.4 * exp(-0.5 * ((l - 535) / 40) ^ 2) + y * 1.2 * exp(-0.5 * ((l - 445) / 35) ^ 2)
      line = line sprintf(" %.4f", 86 * 10 ^ (-a))
    }
    print line
  }
  print "END_DATA"
}' > "$dir/in.ti3"
start=$(date +%s.%N)
spec2cie -i D50 "$dir/in.ti3" "$dir/out.ti3"
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n="$n" 'BEGIN { t = e - s; printf "spec2cie: %d spectra in %.3f s, %.2f us per spectrum\n", n, t, t / n * 1e6 }'
