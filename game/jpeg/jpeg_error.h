#pragma once
// The libjpeg error manager shared by the decoder and the encoder.
//
// libjpeg reports errors through error_exit, which must not return. onError formats the message
// and jumps back to the function that set the jump point, which then cleans up and throws. No C++
// object with a destructor may live in the frames the jump skips: they are libjpeg's own C frames.

// libjpeg's header needs size_t and FILE declared first.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

namespace dx {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

inline void jpegOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

}  // namespace dx
