#include "cli/error_text.h"

#include <cerrno>
#include <cstring>

#include <locale.h>

namespace rigel::cli {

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

} // namespace rigel::cli
