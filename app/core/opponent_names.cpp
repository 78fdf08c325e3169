/*
 * Keeps a fixed table of names in two spellings and draws a random selection from it. The draw
 * shuffles a copy of the table and reads names off its front. The language only chooses the
 * spelling at the end, so the same random state gives the same figures in either language.
 */
#include "opponent_names.h"

#include <algorithm>
#include <utility>

namespace ledrin::app {

const std::array<OpponentName, OpponentNames::kCount>& OpponentNames::all() {
  // The order of rows is part of the result: moving one changes which names a given seed yields.
  static constexpr std::array<OpponentName, kCount> names = {{
      {"Koschei", "Кощей"},
      {"Baba Yaga", "Баба-Яга"},
      {"Vasilisa", "Василиса"},
      {"Dobrynya", "Добрыня"},
      {"Alyosha", "Алёша"},
      {"Svyatogor", "Святогор"},
      {"Sadko", "Садко"},
      {"Emelya", "Емеля"},
      {"Morozko", "Морозко"},
      {"Kolobok", "Колобок"},
      {"Friar Tuck", "Брат Тук"},
      {"Lancelot", "Ланселот"},
      {"Guinevere", "Гвиневра"},
      {"Tristan", "Тристан"},
      {"Isolde", "Изольда"},
      {"Beowulf", "Беовульф"},
      {"Sinbad", "Синдбад"},
      {"Scheherazade", "Шахерезада"},
      {"Nasreddin", "Насреддин"},
      {"Munchausen", "Мюнхгаузен"},
      {"Gulliver", "Гулливер"},
      {"Odysseus", "Одиссей"},
      {"Penelope", "Пенелопа"},
      {"Theseus", "Тесей"},
      {"Ariadne", "Ариадна"},
      {"Orpheus", "Орфей"},
      {"Cleopatra", "Клеопатра"},
      {"Hannibal", "Ганнибал"},
      {"Attila", "Аттила"},
      {"Archimedes", "Архимед"},
      {"Socrates", "Сократ"},
      {"Diogenes", "Диоген"},
      {"Pythagoras", "Пифагор"},
      {"Copernicus", "Коперник"},
      {"Columbus", "Колумб"},
      {"Suvorov", "Суворов"},
      {"Kutuzov", "Кутузов"},
      {"Ostap", "Остап"},
      {"Dracula", "Дракула"},
      {"Quasimodo", "Квазимодо"},
      {"Athos", "Атос"},
      {"Porthos", "Портос"},
      {"d'Artagnan", "д'Артаньян"},
      {"Onegin", "Онегин"},
      {"Sancho", "Санчо"},
  }};
  return names;
}

QStringList OpponentNames::pick(int count, const QString& languageCode, GameRandom& random) {
  std::array<OpponentName, kCount> names = all();
  // A Fisher-Yates shuffle from the back: with `length` 45, slot 44 is swapped with a random slot
  // from 0 to 44, then slot 43 with one from 0 to 43, and so on. The whole table is shuffled
  // whatever `count` is, so asking for fewer names gives the beginning of the same list.
  for (int length = kCount; length > 1; --length)
    std::swap(names[length - 1], names[random.nextBelow(length)]);
  const bool russian = languageCode == QLatin1String("ru");
  QStringList picked;
  // A negative `count` gives an empty list, and 60 gives 45 names.
  for (int i = 0; i < std::clamp(count, 0, kCount); ++i)
    picked << QString::fromUtf8(russian ? names[i].russian : names[i].english);
  return picked;
}

}  // namespace ledrin::app
