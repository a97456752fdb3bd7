// Runs a command in a tmux server of its own at a fixed size, types into it with send-keys and
// reads its screen back with capture-pane: the text, and the colours as PC colours.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qs_test {

inline bool tmux_available() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// One cell of the pane: its glyph and its colours as PC colours (-1: the terminal's default).
struct PaneCell {
  std::string glyph;  // UTF-8
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
};
using PaneCells = std::vector<std::vector<PaneCell>>;

// ANSI colour n is PC colour kPcFromAnsi[n] (the PC's 1 is blue, ANSI's 1 red).
inline constexpr std::array<int, 16> kPcFromAnsi = {0, 4,  2,  6,  1, 5,  3,  7,
                                                    8, 12, 10, 14, 9, 13, 11, 15};

namespace detail {

inline void apply_sgr(const std::vector<int>& codes, PaneCell& pen) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    const auto ansi = [](int n) { return n >= 0 && n < 16 ? kPcFromAnsi[n] : n; };
    if (code == 0) {
      pen = PaneCell{};
    } else if (code == 1) {
      pen.bold = true;
    } else if (code == 22) {
      pen.bold = false;
    } else if (code == 5) {
      pen.blink = true;
    } else if (code == 25) {
      pen.blink = false;
    } else if (code >= 30 && code <= 37) {
      pen.fg = ansi(code - 30);
    } else if (code >= 90 && code <= 97) {
      pen.fg = ansi(code - 90 + 8);
    } else if (code == 39) {
      pen.fg = -1;
    } else if (code >= 40 && code <= 47) {
      pen.bg = ansi(code - 40);
    } else if (code >= 100 && code <= 107) {
      pen.bg = ansi(code - 100 + 8);
    } else if (code == 49) {
      pen.bg = -1;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? pen.fg : pen.bg) = ansi(codes[i + 2]);
      i += 2;
    }
  }
}

inline std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

inline std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace detail

// Parses `capture-pane -p -e -N`: the SGR state carries on from one line to the next.
inline PaneCells parse_capture(const std::string& capture) {
  PaneCells rows(1);
  PaneCell pen;
  for (std::size_t i = 0; i < capture.size();) {
    const char c = capture[i];
    if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> codes;
        std::stringstream parameters(capture.substr(i + 2, end - i - 2));
        std::string code;
        while (std::getline(parameters, code, ';'))
          codes.push_back(code.empty() ? 0 : std::stoi(code));
        if (codes.empty()) codes.push_back(0);
        detail::apply_sgr(codes, pen);
      }
      i = end + 1;
    } else if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      const std::size_t length = detail::utf8_length(static_cast<unsigned char>(c));
      PaneCell cell = pen;
      cell.glyph = capture.substr(i, length);
      rows.back().push_back(cell);
      i += length;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

class TmuxPane {
 public:
  // Starts `command` (run directly, not through a shell) in a fresh server whose socket lies in
  // `folder`, with TERM and LANG set for it, and the user's data and state folders in `folder`.
  // Every pane has a socket and a byte log of its own: a server started on the socket of one
  // just killed was seen to fail, more often on a loaded machine, where the old server takes
  // longer to go.
  TmuxPane(const std::filesystem::path& folder, const std::vector<std::string>& command,
           const std::string& term = "tmux-256color", int width = 80, int height = 25)
      : socket_(folder / ("tmux-" + std::to_string(next_number()) + ".sock")),
        bytes_(folder / (socket_.stem().string() + ".bytes")) {
    std::vector<std::string> start = {"-f",
                                      "/dev/null",
                                      "start-server",
                                      ";",
                                      "set",
                                      "-g",
                                      "remain-on-exit",
                                      "on",
                                      ";",
                                      "set",
                                      "-g",
                                      "status",
                                      "off",
                                      ";",
                                      "set",
                                      "-s",
                                      "escape-time",
                                      "0",
                                      ";",
                                      "new-session",
                                      "-d",
                                      "-s",
                                      "app",
                                      "-x",
                                      std::to_string(width),
                                      "-y",
                                      std::to_string(height),
                                      "env",
                                      "LANG=C.UTF-8",
                                      "TERM=" + term};
    // The user's data and state folders of the pane's own, not those of whoever runs the tests.
    start.push_back("XDG_DATA_HOME=" + (folder / "xdg-data").string());
    start.push_back("XDG_STATE_HOME=" + (folder / "xdg-state").string());
    start.insert(start.end(), command.begin(), command.end());
    for (const auto& more : std::vector<std::string>{";", "set", "-w", "-t", "app", "window-size",
                                                     "manual", ";", "pipe-pane", "-o", "-t", "app",
                                                     "cat >> " + detail::quoted(bytes_.string())})
      start.push_back(more);
    tmux(start);
  }
  ~TmuxPane() { tmux({"kill-server"}); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Keys by their tmux names (Enter, Escape, Home, M-h ...).
  void keys(const std::vector<std::string>& names) const {
    std::vector<std::string> args = {"send-keys", "-t", "app"};
    args.insert(args.end(), names.begin(), names.end());
    tmux(args);
  }
  // Text typed as it stands, UTF-8 included.
  void type(const std::string& text) const { tmux({"send-keys", "-t", "app", "-l", text}); }

  std::vector<std::string> text() const {
    std::vector<std::string> rows;
    std::stringstream capture(tmux({"capture-pane", "-p", "-N", "-t", "app"}));
    for (std::string row; std::getline(capture, row);) rows.push_back(row);
    return rows;
  }
  // Row r, 1-based; empty when the pane has fewer rows.
  std::string row(int r) const {
    const auto rows = text();
    return r >= 1 && r <= static_cast<int>(rows.size()) ? rows[r - 1] : std::string();
  }
  bool shows(const std::string& wanted) const {
    for (const auto& row : text())
      if (row.find(wanted) != std::string::npos) return true;
    return false;
  }
  PaneCells cells() const {
    return parse_capture(tmux({"capture-pane", "-p", "-e", "-N", "-t", "app"}));
  }

  // A tmux format about the pane: "#{cursor_x}", "#{pane_dead}", ...
  std::string info(const std::string& format) const {
    std::string out = tmux({"display", "-p", "-t", "app", format});
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  int pid() const { return std::stoi(info("#{pane_pid}")); }
  // The program has closed the terminal. Its exit status is not read from tmux: under load tmux
  // 3.3a was seen to leave the ended process unreaped, #{pane_dead_status} empty for good.
  bool dead() const { return info("#{pane_dead}") == "1"; }
  void resize(int width, int height) const {
    tmux({"resize-window", "-t", "app", "-x", std::to_string(width), "-y", std::to_string(height)});
  }
  // The terminal bells the program sent so far.
  int bells() const {
    std::ifstream in(bytes_, std::ios::binary);
    int count = 0;
    for (char c; in.get(c);) count += c == '\a';
    return count;
  }

  // Polls until `ready` holds; false when it still does not after the timeout. What is awaited
  // comes within milliseconds on a quiet machine; the long timeout is for a loaded one (a first
  // start on a cold disk, a build beside the tests), where a short one failed good runs.
  static bool wait_for(const std::function<bool()>& ready,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  bool wait_for_text(const std::string& wanted) const {
    return wait_for([&] { return shows(wanted); });
  }

 private:
  static int next_number() {
    static std::atomic<int> panes{0};
    return ++panes;
  }

  std::string tmux(const std::vector<std::string>& args) const {
    std::string command = "tmux -S " + detail::quoted(socket_.string());
    for (const auto& arg : args) command += " " + detail::quoted(arg);
    command += " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer;
      for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
      pclose(pipe);
    }
    return out;
  }

  std::filesystem::path socket_;
  std::filesystem::path bytes_;
};

// A command that runs the executable under a shell which, once it has ended, shows its exit
// status ("EXIT=N") and the tty modes, and then stays, so that the pane can be read.
inline std::vector<std::string> reporting_shell(const std::vector<std::string>& executable) {
  std::vector<std::string> command = {"sh", "-c",
                                      "\"$0\" \"$@\"; echo EXIT=$?; stty -a; exec sleep 60"};
  command.insert(command.end(), executable.begin(), executable.end());
  return command;
}

// The process id of the executable that reporting_shell started.
inline int reported_child(const TmuxPane& pane) {
  const std::string shell = std::to_string(pane.pid());
  int child = 0;
  std::ifstream("/proc/" + shell + "/task/" + shell + "/children") >> child;
  return child;
}

// The line modes of a user's shell that the pane's "stty -a" shows not set, as one text; empty
// when the terminal was given back as it was found.
inline std::string modes_not_restored(const TmuxPane& pane) {
  std::set<std::string> modes;
  for (const auto& row : pane.text()) {
    std::istringstream words(row);
    for (std::string word; words >> word;)
      modes.insert(word.back() == ';' ? word.substr(0, word.size() - 1) : word);
  }
  std::string missing;
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon"})
    if (modes.count(mode) != 1 || modes.count(std::string("-") + mode) != 0)
      missing += std::string(missing.empty() ? "" : " ") + mode;
  return missing;
}

}  // namespace qs_test
