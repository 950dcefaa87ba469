#include "io/error_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <locale.h>

#include <unicode/utf8.h>

#include "drawings/utf8.h"

namespace rigel::io {

namespace {

const char* OwnWords(int errnum) {
  switch (errnum) {
  case ENOSPC:
    return "нет места на устройстве";
  case EFBIG:
    return "превышен допустимый размер файла";
  case EDQUOT:
    return "превышена дисковая квота";
  case EBADF:
    return "поток вывода закрыт";
  case EPIPE:
    return "читающая сторона канала закрыта";
  case EACCES:
    return "нет прав доступа";
  case EPERM:
    return "операция не разрешена";
  case ENOENT:
    return "нет такого файла или каталога";
  case ENOTDIR:
    return "часть пути не является каталогом";
  case EISDIR:
    return "это каталог";
  case EROFS:
    return "файловая система только для чтения";
  case EIO:
    return "ошибка ввода-вывода";
  case ENAMETOOLONG:
    return "слишком длинное имя файла";
  case ELOOP:
    return "слишком много символических ссылок";
  case EEXIST:
    return "файл уже существует";
  case ETXTBSY:
    return "файл занят";
  case EBUSY:
    return "устройство или ресурс занято";
  case EMFILE:
  case ENFILE:
    return "слишком много открытых файлов";
  case ENOMEM:
    return "недостаточно памяти";
  case EXDEV:
    return "файлы на разных файловых системах";
  case EINVAL:
    return "недопустимый аргумент";
  case ENXIO:
    return "нет такого устройства или адреса";
  case ENODEV:
    return "нет такого устройства";
  case EAGAIN:
    return "ресурс временно недоступен";
  case ECONNRESET:
    return "соединение сброшено другой стороной";
  default:
    return nullptr;
  }
}

// glibc's own translation; the locale is built once and kept.
std::string GlibcRussian(int errnum) {
  static const locale_t russian = [] {
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "ru_UA.UTF-8"})
      if (locale_t l = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, locale_t{}))
        return l;
    return locale_t{};
  }();
  if (russian == locale_t{})
    return {};
  const std::string text = strerror_l(errnum, russian);
  // Untranslated texts come back in English: worse than the number.
  for (unsigned char c : text)
    if (c >= 0x80)
      return text;
  return {};
}

// Controls (C0, DEL, C1) and bytes that are not UTF-8 as \xNN, byte by
// byte; line ends and tabs as \n, \r, \t; direction marks as \uNNNN.
std::string Escaped(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string visible;
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto size = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < size;) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, size, c);
    if (c == '\n')
      visible += "\\n";
    else if (c == '\r')
      visible += "\\r";
    else if (c == '\t')
      visible += "\\t";
    else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) { // a negative c: not UTF-8
      for (std::int32_t k = start; k < i; ++k) {
        visible += "\\x";
        visible += kHex[s[k] >> 4];
        visible += kHex[s[k] & 15];
      }
    } else if (drawings::TurnsDirection(static_cast<char32_t>(c))) {
      visible += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4)
        visible += kHex[(c >> shift) & 15];
    } else {
      visible.append(
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return visible;
}

} // namespace

std::string SystemErrorText(int errnum) {
  if (const char* own = OwnWords(errnum))
    return own;
  if (std::string text = GlibcRussian(errnum); !text.empty())
    return text;
  return "системная ошибка " + std::to_string(errnum);
}

std::string Shortened(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Count lead bytes only, so a cut never splits a code point.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      continue;
    if (chars == maxChars)
      return std::string(text.substr(0, i)) + "…";
    ++chars;
  }
  return std::string(text);
}

std::string ShownName(std::string_view name, std::size_t maxChars) {
  return Escaped(Shortened(name, maxChars));
}

std::string OneReadableLine(std::string_view message) {
  const std::string visible = Escaped(message);
  std::string line;
  std::string_view rest = visible;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    constexpr std::string_view kClose = "»";
    const bool quoted = word.size() > kClose.size() && word.ends_with(kClose);
    if (quoted)
      word.remove_suffix(kClose.size());
    line += Shortened(word);
    if (quoted)
      line += kClose;
    if (space == std::string_view::npos)
      break;
    line += ' ';
    rest.remove_prefix(space + 1);
  }
  return Shortened(line, 300);
}

} // namespace rigel::io
