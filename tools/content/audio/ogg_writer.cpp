/*
 * Encodes interleaved float samples as Ogg Vorbis with libvorbis, in one pass. WriteOgg feeds the
 * encoder in blocks and drains it after each one: analysis blocks become packets, the Ogg stream
 * gathers packets into pages, and WritePage puts the pages on disk. A failed write is remembered
 * in ok while the encoding carries on, so both outcomes share the same cleanup.
 */
#include "audio/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace audio {

namespace {

constexpr int kSerial = 0x4f52564c;  // fixed: identical bytes on every run
constexpr int kBlock = 1024;

bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool MakeParentDirs(const std::string& path) {
  std::filesystem::path p(path);
  if (!p.has_parent_path()) return true;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return !ec;
}

bool WriteOgg(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate, float quality) {
  // Checked first: channels divides the sample count below, and a refused call must leave an
  // existing file untouched.
  if (channels < 1 || channels > 2) return false;
  if (!MakeParentDirs(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "orvelle-content");

  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, kSerial);

  bool ok = true;
  ogg_packet header, headerComm, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  // Flushing ends the page after the three headers, so audio starts on a fresh page, as Vorbis in
  // Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) ok = WritePage(f, page) && ok;

  // An incomplete last frame is dropped: 5 floats in stereo are 2 frames.
  const long frames = static_cast<long>(interleaved.size() / channels);
  long done = 0;
  bool eos = false;
  while (!eos) {
    long n = std::min<long>(kBlock, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          float v = interleaved[static_cast<size_t>((done + i) * channels + c)];
          buf[c][i] = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        }
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      // Reached one pass after the data runs out: 2500 frames go in as 1024, 1024, 452 and then
      // this 0, which makes the encoder release its last blocks.
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          ok = WritePage(f, page) && ok;
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (n <= 0 && !eos) {
      // Everything is in; push out whatever page is left.
      while (ogg_stream_flush(&os, &page) != 0) {
        ok = WritePage(f, page) && ok;
        if (ogg_page_eos(&page)) eos = true;
      }
      // Ends the loop even if no page carried the end-of-stream mark.
      eos = true;
    }
  }

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // fclose writes what is still buffered, so its result counts; it stands first so that it runs
  // even when ok is already false.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace audio
