// Processor features that choose a block function at run time; each call asks CPUID.
#pragma once

namespace vorlix {

// The x86 SHA extensions (one CPUID bit for SHA-1 and SHA-256) with the SSSE3 and SSE4.1 that
// their block functions also use; false on other processors.
bool cpuHasShaExtensions();

// AVX2 and BMI2, with the system keeping the 256-bit registers across thread switches; false on
// other processors.
bool cpuHasAvx2AndBmi2();

}  // namespace vorlix
