// Things a player's machine can hold where the game expects one of its small
// files: a named pipe, a directory, a socket, a file without the right to
// read it, a link to a file elsewhere. And a way to look at the game's
// reading and writing of them as a player (not root) would, in a child
// process with a time limit, so that a read that waits fails the test
// instead of holding it.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace lumora::testing {

enum class OddThing { NamedPipe, Directory, Socket, NoRightToRead, LinkToAFileElsewhere };

inline const char* name_of(OddThing t) {
  switch (t) {
    case OddThing::NamedPipe:
      return "NamedPipe";
    case OddThing::Directory:
      return "Directory";
    case OddThing::Socket:
      return "Socket";
    case OddThing::NoRightToRead:
      return "NoRightToRead";
    case OddThing::LinkToAFileElsewhere:
      return "LinkToAFileElsewhere";
  }
  return "?";
}

inline void PrintTo(OddThing t, std::ostream* os) {
  *os << name_of(t);
}

// Puts the thing at `path`; a link points to `elsewhere`, a file that holds
// `text`, as does the file without the right to read it.
inline void make_odd_thing(OddThing t, const std::filesystem::path& path,
                           const std::filesystem::path& elsewhere, const std::string& text) {
  switch (t) {
    case OddThing::NamedPipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case OddThing::Directory:
      std::filesystem::create_directories(path / "inside");
      break;
    case OddThing::Socket: {
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      ASSERT_LT(path.string().size(), sizeof addr.sun_path);
      std::strcpy(addr.sun_path, path.c_str());
      ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      ::close(fd);
      break;
    }
    case OddThing::NoRightToRead:
      std::ofstream(path, std::ios::binary) << text;
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      break;
    case OddThing::LinkToAFileElsewhere:
      std::ofstream(elsewhere, std::ios::binary) << text;
      std::filesystem::create_symlink(elsewhere, path);
      break;
  }
}

// What is at `path`, as far as a change to it would show: its kind, inode,
// rights, size, time of change and bytes; a link's target and its bytes too.
inline std::string fingerprint(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  std::ostringstream out;
  out << std::oct << st.st_mode << std::dec << ' ' << st.st_ino << ' ' << st.st_size << ' '
      << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec;
  if (S_ISREG(st.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    out << ' ' << in.rdbuf();
  } else if (S_ISLNK(st.st_mode)) {
    auto target = std::filesystem::read_symlink(path);
    out << " -> " << target << ' ' << fingerprint(target);
  }
  return out.str();
}

// Runs `body` in a child process that is ended after `seconds`. Run by
// root, the child gives `dir` and what is in it to the user nobody and
// becomes that user, so that the rights on the files count. True when the
// child came to the end of `body` in time without a failure of its own.
inline bool in_child_as_a_player(const std::filesystem::path& dir, int seconds,
                                 const std::function<void()>& body) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    auto give = [](const std::filesystem::path& p) {
      return ::lchown(p.c_str(), kNobody, kNobody) == 0;
    };
    if (!give(dir)) return false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
      if (!give(e.path())) return false;
    }
  }
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::alarm(static_cast<unsigned>(seconds));
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the child was ended by signal " << WTERMSIG(status)
                  << (WTERMSIG(status) == SIGALRM ? " (it waited past its time)" : "");
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lumora::testing
