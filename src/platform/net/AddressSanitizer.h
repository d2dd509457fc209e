#pragma once

// OA_ADDRESS_SANITIZER is defined in a build under the address sanitizer, whose own allocator
// stands in for the C library's: the C library's heap is never set up there, so nothing may ask
// it to trim or count.
#if defined(__SANITIZE_ADDRESS__)
#define OA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OA_ADDRESS_SANITIZER 1
#endif
#endif
