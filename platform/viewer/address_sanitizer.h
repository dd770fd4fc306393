// Whether this is built with AddressSanitizer, which reserves far more
// address space than any limit of it allows.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PARCELIO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARCELIO_ASAN 1
#endif
#endif
#ifndef PARCELIO_ASAN
#define PARCELIO_ASAN 0
#endif
