#include "platform/file_store.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr std::size_t kMaxStoreNameLength = 64;
// Attempts at a free name for a damaged file before giving up (-1 .. -999 after the time).
constexpr int kMaxKeptNameTries = 1000;

std::string errorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The JSON writer would
// otherwise fail on such a text when the store is flushed, long after the write was accepted.
bool isUtf8(std::string_view text) {
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// Walks the value with its own stack: a file may nest lists far deeper than the call stack
// could follow.
template <class Json>
bool holdsStoreValue(const Json& root) {
  using Type = nlohmann::json::value_t;
  std::vector<std::pair<const Json*, int>> todo{{&root, 0}};
  while (!todo.empty()) {
    const auto [value, depth] = todo.back();
    todo.pop_back();
    switch (value->type()) {
      case Type::boolean:
      case Type::number_integer:
      case Type::number_unsigned:
        break;
      case Type::number_float:
        // JSON has no NaN or infinity: they would be written as null and void the whole file.
        if (!std::isfinite(value->template get<double>())) return false;
        break;
      case Type::string:
        if (!isUtf8(value->template get_ref<const typename Json::string_t&>())) return false;
        break;
      case Type::array:
        if (depth >= kMaxStoreValueDepth) return false;
        for (const Json& element : *value) todo.emplace_back(&element, depth + 1);
        break;
      default:  // null, object, binary
        return false;
    }
  }
  return true;
}

// Builds the parsed value as nlohmann's own DOM builder does, but refuses (and so stops the parse)
// on the first list nested deeper than a store value may be, or on one key too many. The parser
// itself keeps its own stack; only a value that was built could be followed recursively later.
class BoundedStoreSax {
 public:
  explicit BoundedStoreSax(OrderedJson& result) : dom_(result, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(OrderedJson::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(OrderedJson::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(OrderedJson::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(OrderedJson::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) {
    // Only the top level may be an object; a store value never is.
    if (depth_ != 0) return refuse();
    ++depth_;
    return dom_.start_object(n);
  }
  bool key(std::string& k) {
    if (++keys_ > kMaxStoreKeys) return refuse();
    return dom_.key(k);
  }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    // Depth 1 is a key's value: lists below it may nest kMaxStoreValueDepth deep.
    if (depth_ == 0 || depth_ > kMaxStoreValueDepth) return refuse();
    ++depth_;
    return dom_.start_array(n);
  }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    refused_ = true;
    return dom_.parse_error(at, token, e);
  }
  bool refused() const { return refused_; }

 private:
  bool refuse() {
    refused_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<OrderedJson> dom_;
  int depth_ = 0;
  std::size_t keys_ = 0;
  bool refused_ = false;
};

// A name as it can be shown in one log line: printable ASCII as is, anything else as \xNN.
std::string printableName(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out + "\"";
}

// Owns one file descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; false (errno set) when the close reported an error, which for a file just
  // written can mean its bytes did not reach the device.
  bool close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// Makes a rename or removal in the folder survive a power cut. false with errno set on failure.
bool syncFolder(const std::string& folder) {
  const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return false;
  if (::fsync(dir.get()) == 0) return true;
  // Some file systems cannot sync a folder at all; there is nothing more to do then.
  return errno == EINVAL;
}

enum class FileRead { Missing, Read, Unreadable };

FileRead readFile(const std::string& path, std::string& text, int& error) {
  // Non-blocking so that a FIFO in the file's place cannot hang the game; only regular files
  // are read.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
    error = errno;
    return FileRead::Unreadable;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = errno;
    return FileRead::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return FileRead::Unreadable;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxStoreFileBytes) {
    error = EFBIG;
    return FileRead::Unreadable;
  }
  text.clear();
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return FileRead::Unreadable;
    }
    if (got == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
    if (text.size() > kMaxStoreFileBytes) {
      error = EFBIG;
      return FileRead::Unreadable;
    }
  }
  return FileRead::Read;
}

// Moves `from` to `to` unless `to` exists. false with errno set (EEXIST: the name is taken).
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither that rename nor hard links, and the page is its only
  // user, on one thread: a check and then a rename cannot race.
  struct stat taken {};
  if (::lstat(to.c_str(), &taken) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system has no such rename: a hard link fails just the same on a taken name.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // Should the old name stay, the next flush renames over it; the kept copy is safe already.
  ::unlink(from.c_str());
  return true;
#endif
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

}  // namespace

bool isStoreValue(const StoreValue& value) { return holdsStoreValue(value); }

std::optional<OrderedJson> parseStoreText(std::string_view text) {
  if (text.size() > kMaxStoreFileBytes) return std::nullopt;
  OrderedJson parsed;
  BoundedStoreSax sax(parsed);
  const bool whole = OrderedJson::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false);
  if (!whole || sax.refused() || !parsed.is_object()) return std::nullopt;
  for (const auto& [key, value] : parsed.items())
    if (!holdsStoreValue(value)) return std::nullopt;
  return parsed;
}

bool isStoreName(std::string_view name) {
  if (name.empty() || name.size() > kMaxStoreNameLength) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string defaultStoreFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/')
    return (std::filesystem::path(dataHome) / "morvane").string();
  const std::string home = homeFolder();
  if (home.empty()) return {};
  return (std::filesystem::path(home) / ".local" / "share" / "morvane").string();
}

// One store: the keys in memory in their first-write order, and its file in the folder.
class FileStoreProvider::FileStore final : public KeyValueStore {
 public:
  // `usable` is false for a refused name: the store then holds nothing and touches no file.
  FileStore(std::string name, const std::string& folder, bool usable, Log& log)
      : name_(std::move(name)), folder_(folder), usable_(usable), log_(log) {
    if (usable_ && !folder_.empty()) {
      path_ = (std::filesystem::path(folder_) / (name_ + ".json")).string();
      tmpPath_ = path_ + ".tmp";
      load();
    }
  }

  const std::string& name() const override { return name_; }
  std::size_t size() const override { return entries_.size(); }
  bool has(std::string_view key) const override { return entries_.contains(std::string(key)); }

  std::optional<StoreValue> read(std::string_view key) const override {
    const auto found = entries_.find(std::string(key));
    if (found == entries_.end()) return std::nullopt;
    return StoreValue(*found);
  }

  bool write(std::string_view key, StoreValue value) override {
    if (!usable_ || !isUtf8(key) || !isStoreValue(value)) return false;
    entries_[std::string(key)] = OrderedJson(value);
    return true;
  }

  bool flush() override {
    if (!usable_) return false;
    if (path_.empty()) {
      note("not written, no folder to keep stores in");
      return false;
    }
    if (damagedInPlace_ && !keepDamaged()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
      note("could not create " + folder_ + " (" + ec.message() + ")");
      return false;
    }
    const std::string bytes =
        entries_.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    if (!writeTemp(bytes)) {
      const int error = errno;
      ::unlink(tmpPath_.c_str());
      failed("write " + tmpPath_, error);
      return false;
    }
    if (::rename(tmpPath_.c_str(), path_.c_str()) != 0) {
      const int error = errno;
      ::unlink(tmpPath_.c_str());
      failed("replace " + path_, error);
      return false;
    }
    if (!syncFolder(folder_)) {
      const int error = errno;
      failed("sync " + folder_, error);
      return false;
    }
    return true;
  }

  // Removes the file rather than writing an empty store: a cleared store leaves nothing behind.
  void clear() override {
    entries_ = OrderedJson::object();
    if (!usable_ || path_.empty()) return;
    ::unlink(tmpPath_.c_str());
    if (damagedInPlace_ && !keepDamaged()) return;  // never remove a damaged file not kept
    if (::unlink(path_.c_str()) != 0) {
      const int error = errno;
      if (error != ENOENT && error != ENOTDIR) failed("remove " + path_, error);
    } else if (!syncFolder(folder_)) {
      const int error = errno;
      failed("sync " + folder_, error);
    }
  }

  std::vector<std::string> keys() const override {
    std::vector<std::string> all;
    all.reserve(entries_.size());
    for (const auto& [key, value] : entries_.items()) all.push_back(key);
    return all;
  }

  // The file parses but the game cannot use what it holds: keep it beside the store, as a
  // damaged file is kept, and start empty.
  void setAside(const std::string& reason) override {
    entries_ = OrderedJson::object();
    if (!usable_ || path_.empty()) return;
    note("set aside, " + reason);
    ::unlink(tmpPath_.c_str());
    damagedInPlace_ = true;
    keepDamaged();
  }

 private:
  void load() {
    // A write cut off by a kill leaves its temporary file; the store itself is whole.
    ::unlink(tmpPath_.c_str());
    std::string text;
    int error = 0;
    switch (readFile(path_, text, error)) {
      case FileRead::Missing:
        return;
      case FileRead::Unreadable:
        damaged();
        return;
      case FileRead::Read:
        break;
    }
    std::optional<OrderedJson> parsed = parseStoreText(text);
    if (!parsed) {
      damaged();
      return;
    }
    entries_ = std::move(*parsed);
  }

  // The file cannot be a store: start empty and move the file out of the way, keeping it.
  void damaged() {
    entries_ = OrderedJson::object();
    damagedInPlace_ = true;
    keepDamaged();
  }

  // Renames the damaged file to a name not yet taken; false (logged) if that is not possible.
  bool keepDamaged() {
    const std::string base = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    int error = EEXIST;
    for (int n = 0; n < kMaxKeptNameTries; ++n) {
      const std::string kept = n == 0 ? base : base + "-" + std::to_string(n);
      if (renameNoReplace(path_, kept)) {
        damagedInPlace_ = false;
        note("damaged file kept as " + kept);
        return true;
      }
      error = errno;
      if (error == ENOENT) {  // gone meanwhile: nothing left to keep
        damagedInPlace_ = false;
        return true;
      }
      if (error != EEXIST) break;
    }
    note("damaged file " + path_ + " could not be kept aside (" + errorText(error) +
         "), so it is not written over");
    return false;
  }

  bool writeTemp(std::string_view bytes) {
    // O_NOFOLLOW: a link planted under the temporary name must not redirect the write.
    Fd fd(::open(tmpPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    return fd.valid() && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close();
  }

  void failed(const std::string& what, int error) {
    note("could not " + what + " (" + errorText(error) + ")");
  }
  void note(const std::string& what) { log_.debug("store " + name_ + ": " + what); }

  std::string name_;
  std::string folder_;
  std::string path_;
  std::string tmpPath_;
  bool usable_;
  Log& log_;
  OrderedJson entries_ = OrderedJson::object();
  // A damaged file still sits under the store's name: it must be kept aside before a write.
  bool damagedInPlace_ = false;
};

FileStoreProvider::FileStoreProvider(std::string folder, Log& log)
    : folder_(std::move(folder)), log_(log) {}

FileStoreProvider::~FileStoreProvider() = default;

KeyValueStore& FileStoreProvider::open(std::string_view name) {
  if (const auto found = stores_.find(name); found != stores_.end()) return *found->second;
  const bool usable = isStoreName(name);
  if (!usable)
    log_.debug("store " + printableName(name) +
               ": refused, a store name holds only letters, digits, '_' and '-' (at most 64)");
  auto store = std::make_unique<FileStore>(std::string(name), folder_, usable, log_);
  KeyValueStore& opened = *store;
  stores_.emplace(std::string(name), std::move(store));
  return opened;
}

}  // namespace morvane
