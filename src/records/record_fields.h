// The one list of fields of each record, in declared order. The JSON writer
// and the reader both walk these lists, so the keys of the save files are
// written and read from the same place and always come in declared order.
#pragma once

#include <string_view>
#include <tuple>

#include "records/category_data.h"
#include "records/game_data.h"
#include "records/question_data.h"
#include "records/question_sprites_data.h"

namespace records {

template <class Record, class T>
struct Field {
  std::string_view name;  // the key in the JSON text
  T Record::*member;
};
// Field{"name", &R::member} names its types without help from the aggregate rules, which not every
// compiler of the game deduces from.
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;

// Specialised for every record with a static constexpr tuple `fields`.
template <class Record>
struct FieldList;

template <class T>
concept HasFieldList = requires { FieldList<T>::fields; };

template <>
struct FieldList<NotificationAndroid> {
  using R = NotificationAndroid;
  static constexpr std::tuple fields{
      Field{"isDeletable", &R::isDeletable}, Field{"id", &R::id},
      Field{"title", &R::title},             Field{"text", &R::text},
      Field{"smallIconId", &R::smallIconId}, Field{"largeIconId", &R::largeIconId},
      Field{"timeFormat", &R::timeFormat},
  };
};

template <>
struct FieldList<GameData> {
  using R = GameData;
  static constexpr std::tuple fields{
      Field{"userId", &R::userId},
      Field{"currentStars", &R::currentStars},
      Field{"maxSilverKey", &R::maxSilverKey},
      Field{"currentSilverKey", &R::currentSilverKey},
      Field{"goldKey", &R::goldKey},
      Field{"passTicket", &R::passTicket},
      Field{"hintCorrect", &R::hintCorrect},
      Field{"hintFalse", &R::hintFalse},
      Field{"hintInfo", &R::hintInfo},
      Field{"savedReset", &R::savedReset},
      Field{"adsRemoved", &R::adsRemoved},
      Field{"isNoob", &R::isNoob},
      Field{"volume", &R::volume},
      Field{"notificationsANDROID", &R::notificationsANDROID},
  };
};

template <>
struct FieldList<Category> {
  using R = Category;
  static constexpr std::tuple fields{
      Field{"category", &R::category},
      Field{"hasBought", &R::hasBought},
      Field{"price", &R::price},
  };
};

template <>
struct FieldList<CategoryData> {
  static constexpr std::tuple fields{Field{"categories", &CategoryData::categories}};
};

template <>
struct FieldList<Question> {
  using R = Question;
  static constexpr std::tuple fields{
      Field{"questionInfo", &R::questionInfo},
      Field{"isQuestionAnswered", &R::isQuestionAnswered},
      Field{"isAdWatched", &R::isAdWatched},
      Field{"isQuestionPlayedMoreThanOne", &R::isQuestionPlayedMoreThanOne},
      Field{"infoHintHasUsed", &R::infoHintHasUsed},
      Field{"questionPoint", &R::questionPoint},
      Field{"correctAnswerID", &R::correctAnswerID},
      Field{"clickedButtons", &R::clickedButtons},
  };
};

template <>
struct FieldList<QuestionData> {
  static constexpr std::tuple fields{Field{"questions", &QuestionData::questions}};
};

template <>
struct FieldList<QuestionSprites> {
  using R = QuestionSprites;
  static constexpr std::tuple fields{
      Field{"questionImage", &R::questionImage},
      Field{"questionOptions", &R::questionOptions},
      Field{"questionName", &R::questionName},
  };
};

template <>
struct FieldList<QuestionSpritesData> {
  static constexpr std::tuple fields{Field{"questionSprites", &QuestionSpritesData::questionSprites}};
};

}  // namespace records
