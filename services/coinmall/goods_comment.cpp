/*
 * Ties reply names to the members of a comment and of a good that can still be evaluated, one
 * shared table per class.
 */
#include "services/coinmall/goods_comment.h"

namespace nuvrel {

const ModelFieldTable& GoodsComment::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("commentId", &GoodsComment::commentId),
      modelField("nickName", &GoodsComment::nickName),
      modelField("headImageUrl", &GoodsComment::headImageUrl),
      modelField("commentDate", &GoodsComment::commentDate),
      modelField("commentContent", &GoodsComment::commentContent),
      modelField("commentStar", &GoodsComment::commentStar),
  };
  return kTable;
}

// The picture and name go by imageUrl and sampleName here, not by exSamplePicUrl and exSampleName
// as in the order models.
const ModelFieldTable& EvaluableGoods::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("imageUrl", &EvaluableGoods::imageUrl),
      modelField("sampleName", &EvaluableGoods::sampleName),
      modelField("exOrderId", &EvaluableGoods::exOrderId),
  };
  return kTable;
}

}  // namespace nuvrel
