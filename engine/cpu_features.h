// What the processor offers beyond the baseline, asked of CPUID once per call.
#pragma once

namespace vorlix {

// The x86 SHA extensions (one CPUID bit for SHA-1 and SHA-256) with the SSSE3 and SSE4.1 that
// their block functions also use; false on other processors.
bool cpuHasShaExtensions();

}  // namespace vorlix
