// QVParamChoiceTable.cpp - the fixed choice lists of the coded parameters, in building order.
// Each list names the keys that share it and, position by position, the text (a string id,
// a literal, two string texts joined by ":" or a weekday name) and the stored value.
// The comment after a string id is its Japanese text.
#include "QVParamChoiceTable.h"

namespace {

// The initialisers are positional, in the order position, kind, first id, second id, literal,
// value, so these four macros must change together with the fields of QVChoiceItem. Unused fields
// get 0 or NULL; ItemText picks the field to read from the kind.
#define QVC_ID(pos, id, value) {pos, QVCHOICE_STRING, id, 0, NULL, value}
#define QVC_LIT(pos, text, value) {pos, QVCHOICE_LITERAL, 0, 0, text, value}
#define QVC_JOIN(pos, id1, id2, value) {pos, QVCHOICE_JOINED, id1, id2, NULL, value}
// The day index travels in the first id field, 0 for Sunday to 6 for Saturday, and ItemText uses
// it as an index into the names made by BuildWeekdayNames. Any larger value gives an empty text.
#define QVC_WDAY(pos, day, value) {pos, QVCHOICE_WEEKDAY, day, 0, NULL, value}

// The number at the end of kChoiceKeys and kChoiceItems is part of the mechanism: the list macros
// near the end of the table paste it into the array names and take the lengths with sizeof. A new
// key for an existing list therefore needs nothing but its string in the right array.
const char* const kChoiceKeys1[] = {
    "KP_KITENSEL",
};
// The first position is 1, so growing the pair leaves a position 0 in both lists, without text and
// with value 0. GetChoiceText for position 0 is empty, and stored "2" is found at position 2.
const QVChoiceItem kChoiceItems1[] = {
    QVC_ID(1, 5600, 1),  // データ読込日時
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys2[] = {
    "KP_STARTSEL", "KP_DSPSTARTSEL", "KP_BATCHSTARTSEL", "KP_OBJSELLSTSEL_S",
    "GT_ITEMRANGESTARTSEL", "GR_STOCKFRANGESTARTSEL",
};
const QVChoiceItem kChoiceItems2[] = {
    QVC_ID(1, 5602, 1),  // 起点相対日時
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys3[] = {
    "KP_ENDSEL", "KP_CNFRMSEL",
};
// Lists 1 to 4 store the same two numbers and differ only in the text of position 1, so stored "1"
// has a different meaning under each of them, while "2" is the absolute date and time throughout.
const QVChoiceItem kChoiceItems3[] = {
    QVC_ID(1, 5603, 1),  // 開始相対日時
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys4[] = {
    "KP_OBJSELLSTSEL_E",
};
const QVChoiceItem kChoiceItems4[] = {
    QVC_ID(1, 5604, 1),  // ﾛｯﾄ期間開始相対日時
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys5[] = {
    "KP_OBJSELPRISEL",
};
const QVChoiceItem kChoiceItems5[] = {
    QVC_ID(1, 5605, 1),  // ﾛｯﾄ優先度
    QVC_ID(2, 5606, 2),  // ﾛｯﾄ割付け方法
    QVC_ID(3, 5607, 3),  // ﾛｯﾄ種別
};

const char* const kChoiceKeys6[] = {
    "KP_OBJSELPRIMTH",
};
const QVChoiceItem kChoiceItems6[] = {
    QVC_ID(1, 5608, 1),  // フォワード
    QVC_ID(2, 5609, 2),  // バックワード
    QVC_ID(3, 5610, 3),  // 両方
};

const char* const kChoiceKeys7[] = {
    "KP_OBJSELPRIKND",
};
const QVChoiceItem kChoiceItems7[] = {
    QVC_ID(1, 5611, 1),  // 標準
    QVC_ID(2, 5612, 2),  // 特急
    QVC_ID(3, 5613, 3),  // 超特急
};

const char* const kChoiceKeys8[] = {
    "KP_PRISCDLOTSEL1", "KP_PRISCDLOTSEL2", "KP_PRISCDLOTSEL3", "KP_PRISCDLOTSEL4",
    "KP_PRISCDLOTSEL5",
};
// Position and stored value differ from position 6 on: it stores 34, and position 7 stores 6.
// Stored "6" is therefore found at position 7, and picking position 6 writes "34". From position
// 18 to 33 the value is the position less 4. Each value occurs once, which matters because
// FindChoice stops at the first match. List 52 takes these 34 positions as its head and numbers
// its own rows from 34, so a row inserted here needs changes there too.
const QVChoiceItem kChoiceItems8[] = {
    QVC_ID(0, 5614, 0),  // 指定無
    QVC_ID(1, 5615, 1),  // ﾛｯﾄ優先度
    QVC_ID(2, 5616, 2),  // ﾛｯﾄ納期
    QVC_ID(3, 5617, 3),  // ﾛｯﾄ最早開始日付時刻
    QVC_ID(4, 5618, 4),  // ﾛｯﾄｺｰﾄﾞ
    QVC_ID(5, 5619, 5),  // ﾛｯﾄ製造数量
    QVC_ID(6, 5834, 34),  // ﾛｯﾄ品目ｺｰﾄﾞ
    QVC_ID(7, 5620, 6),  // ﾛｯﾄ品目優先度
    QVC_ID(8, 5621, 7),  // ﾛｯﾄ顧客優先度
    QVC_ID(9, 5622, 8),  // ﾛｯﾄ品目在庫数量
    QVC_ID(10, 5623, 9),  // ﾛｯﾄ資源候補数
    QVC_ID(11, 5624, 10),  // ﾛｯﾄ製造時間
    QVC_ID(12, 5625, 11),  // ﾛｯﾄ残り工程数
    QVC_ID(13, 5626, 12),  // ﾛｯﾄ残り製造時間
    QVC_ID(14, 5627, 30),  // ﾛｯﾄ納期余裕時間
    QVC_ID(15, 5628, 13),  // ﾛｯﾄ実績状態
    QVC_ID(16, 5835, 35),  // ﾛｯﾄ確定状態
    QVC_ID(17, 5836, 36),  // ﾛｯﾄまとめ
    QVC_ID(18, 5629, 14),  // ﾛｯﾄ品目仕様1
    QVC_ID(19, 5630, 15),  // ﾛｯﾄ品目仕様2
    QVC_ID(20, 5631, 16),  // ﾛｯﾄ品目仕様3
    QVC_ID(21, 5632, 17),  // ﾛｯﾄ品目仕様4
    QVC_ID(22, 5633, 18),  // ﾛｯﾄ品目仕様5
    QVC_ID(23, 5634, 19),  // ﾛｯﾄ品目仕様6
    QVC_ID(24, 5635, 20),  // ﾛｯﾄ品目仕様7
    QVC_ID(25, 5636, 21),  // ﾛｯﾄ品目仕様8
    QVC_ID(26, 5637, 22),  // ﾛｯﾄ品目数値仕様1
    QVC_ID(27, 5638, 23),  // ﾛｯﾄ品目数値仕様2
    QVC_ID(28, 5639, 24),  // ﾛｯﾄ品目数値仕様3
    QVC_ID(29, 5640, 25),  // ﾛｯﾄ品目数値仕様4
    QVC_ID(30, 5641, 26),  // ﾛｯﾄ品目数値仕様5
    QVC_ID(31, 5642, 27),  // ﾛｯﾄ品目数値仕様6
    QVC_ID(32, 5643, 28),  // ﾛｯﾄ品目数値仕様7
    QVC_ID(33, 5644, 29),  // ﾛｯﾄ品目数値仕様8
};

// The 55 keys here share one pair of lists. List 53 uses the same positions for its PP_ keys but
// is built as a pair of its own.
const char* const kChoiceKeys9[] = {
    "KP_PRISCDLOTSELORDER1", "KP_PRISCDLOTSELORDER2", "KP_PRISCDLOTSELORDER3",
    "KP_PRISCDLOTSELORDER4", "KP_PRISCDLOTSELORDER5", "GT_RSCCLMSORTKIND1", "GT_RSCCLMSORTKIND2",
    "GT_RSCCLMSORTKIND3", "GT_RSCCLMSORTKIND4", "GT_RSCCLMSORTKIND5", "GT_LOTCLMSORTKIND1",
    "GT_LOTCLMSORTKIND2", "GT_LOTCLMSORTKIND3", "GT_LOTCLMSORTKIND4", "GT_LOTCLMSORTKIND5",
    "GT_LDCLMSORTKIND1", "GT_LDCLMSORTKIND2", "GT_LDCLMSORTKIND3", "GT_LDCLMSORTKIND4",
    "GT_LDCLMSORTKIND5", "GT_STKCLMSORTKIND1", "GT_STKCLMSORTKIND2", "GT_STKCLMSORTKIND3",
    "GT_STKCLMSORTKIND4", "GT_STKCLMSORTKIND5", "GR_LSTCLMSORTKIND1", "GR_LSTCLMSORTKIND2",
    "GR_LSTCLMSORTKIND3", "GR_LSTCLMSORTKIND4", "GR_LSTCLMSORTKIND5", "GR_LTCLMSORTKIND1",
    "GR_LTCLMSORTKIND2", "GR_LTCLMSORTKIND3", "GR_LTCLMSORTKIND4", "GR_LTCLMSORTKIND5",
    "GR_TAICLMSORTKIND1", "GR_TAICLMSORTKIND2", "GR_TAICLMSORTKIND3", "GR_TAICLMSORTKIND4",
    "GR_TAICLMSORTKIND5", "GR_GAICLMSORTKIND1", "GR_GAICLMSORTKIND2", "GR_GAICLMSORTKIND3",
    "GR_GAICLMSORTKIND4", "GR_GAICLMSORTKIND5", "GT_ITEMCLMSORTKIND1", "GT_ITEMCLMSORTKIND2",
    "GT_ITEMCLMSORTKIND3", "GT_ITEMCLMSORTKIND4", "GT_ITEMCLMSORTKIND5", "GR_STOCKFCLMSORTKIND1",
    "GR_STOCKFCLMSORTKIND2", "GR_STOCKFCLMSORTKIND3", "GR_STOCKFCLMSORTKIND4",
    "GR_STOCKFCLMSORTKIND5",
};
// Numbered from 0, so an empty or non-numeric stored text, which atoi reads as 0, shows the first
// choice (not specified) when the row's minimum is 0.
const QVChoiceItem kChoiceItems9[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5646, 1),  // 昇順
    QVC_ID(2, 5647, 2),  // 降順
};

// GR_RADFONTSTYLE is not in this array: keys listed here go into both maps, while that key goes
// into the text map alone, through the textOnly argument of the row for list 10.
const char* const kChoiceKeys10[] = {
    "GT_RSCBARSTRSTYLE", "GT_RSCCLMSTRFONTSTYLE1", "GT_RSCCLMSTRFONTSTYLE2",
    "GT_RSCCLMSTRFONTSTYLE3", "GT_RSCCLMSTRFONTSTYLE4", "GT_RSCCLMSTRFONTSTYLE5",
    "GT_RSCTMSCFONTSTYLE", "GT_LOTBARSTRSTYLE", "GT_LOTCLMSTRFONTSTYLE1", "GT_LOTCLMSTRFONTSTYLE2",
    "GT_LOTCLMSTRFONTSTYLE3", "GT_LOTCLMSTRFONTSTYLE4", "GT_LOTCLMSTRFONTSTYLE5",
    "GT_LOTTMSCFONTSTYLE", "GT_LDCLMSTRFONTSTYLE1", "GT_LDCLMSTRFONTSTYLE2",
    "GT_LDCLMSTRFONTSTYLE3", "GT_LDCLMSTRFONTSTYLE4", "GT_LDCLMSTRFONTSTYLE5",
    "GT_STKCLMSTRFONTSTYLE1", "GT_STKCLMSTRFONTSTYLE2", "GT_STKCLMSTRFONTSTYLE3",
    "GT_STKCLMSTRFONTSTYLE4", "GT_STKCLMSTRFONTSTYLE5", "GR_LSTCLMSTRFONTSTYLE1",
    "GR_LSTCLMSTRFONTSTYLE2", "GR_LSTCLMSTRFONTSTYLE3", "GR_LSTCLMSTRFONTSTYLE4",
    "GR_LSTCLMSTRFONTSTYLE5", "GR_LTCLMSTRFONTSTYLE1", "GR_LTCLMSTRFONTSTYLE2",
    "GR_LTCLMSTRFONTSTYLE3", "GR_LTCLMSTRFONTSTYLE4", "GR_LTCLMSTRFONTSTYLE5",
    "GR_TAICLMSTRFONTSTYLE1", "GR_TAICLMSTRFONTSTYLE2", "GR_TAICLMSTRFONTSTYLE3",
    "GR_TAICLMSTRFONTSTYLE4", "GR_TAICLMSTRFONTSTYLE5", "GR_LSTTMSCFONTSTYLE", "GR_LTTMSCFONTSTYLE",
    "GR_TAITMSCFONTSTYLE", "GR_GAICLMSTRFONTSTYLE1", "GR_GAICLMSTRFONTSTYLE2",
    "GR_GAICLMSTRFONTSTYLE3", "GR_GAICLMSTRFONTSTYLE4", "GR_GAICLMSTRFONTSTYLE5",
};
// The four texts are literals, so they do not pass through LoadMessageText. Stored "4" shows
// ItalicBold; stored "0" is no choice when the search starts at 1.
const QVChoiceItem kChoiceItems10[] = {
    QVC_LIT(1, "Normal", 1),
    QVC_LIT(2, "Bold", 2),
    QVC_LIT(3, "Italic", 3),
    QVC_LIT(4, "ItalicBold", 4),
};

const char* const kChoiceKeys11[] = {
    "GT_RSCCLMNMSEL1",
};
const QVChoiceItem kChoiceItems11[] = {
    QVC_ID(1, 5648, 1),  // 資源ｺｰﾄﾞ
};

const char* const kChoiceKeys12[] = {
    "GT_LDCLMNMSEL1",
};
// Unlike list 11 for GT_RSCCLMNMSEL1, this first-column list has three choices. Neither contains a
// "not specified" position, which the keys ending in 2 to 5 get from list 13 at position 0.
const QVChoiceItem kChoiceItems12[] = {
    QVC_ID(1, 5648, 1),  // 資源ｺｰﾄﾞ
    QVC_ID(2, 5649, 2),  // 資源ｸﾞﾙｰﾌﾟｺｰﾄﾞ
    QVC_ID(3, 5650, 3),  // 負荷ｸﾞﾙｰﾌﾟｺｰﾄﾞ
};

const char* const kChoiceKeys13[] = {
    "GT_RSCCLMNMSEL2", "GT_RSCCLMNMSEL3", "GT_RSCCLMNMSEL4", "GT_RSCCLMNMSEL5", "GT_LDCLMNMSEL2",
    "GT_LDCLMNMSEL3", "GT_LDCLMNMSEL4", "GT_LDCLMNMSEL5",
};
// Position and stored value are equal throughout, 0 to 43. From 22 to 37 the numeric
// specifications come in MIN and MAX pairs: number k has its MIN at 20 + 2k and its MAX at 21 +
// 2k, so number 3 uses 26 and 27. List 80 takes positions 0 to 42 from here and puts its own text
// at 43, so inserting a row shifts stored numbers for the keys of both lists.
const QVChoiceItem kChoiceItems13[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5648, 1),  // 資源ｺｰﾄﾞ
    QVC_ID(2, 5651, 2),  // 工程ｺｰﾄﾞ
    QVC_ID(3, 5652, 3),  // 資源名
    QVC_ID(4, 5653, 4),  // 工程名
    QVC_ID(5, 5654, 5),  // 資源種別ｺｰﾄﾞ
    QVC_ID(6, 5655, 6),  // 資源選択仕様ｺｰﾄﾞ1
    QVC_ID(7, 5656, 7),  // 資源選択仕様ｺｰﾄﾞ2
    QVC_ID(8, 5657, 8),  // 資源選択仕様ｺｰﾄﾞ3
    QVC_ID(9, 5658, 9),  // 資源選択仕様ｺｰﾄﾞ4
    QVC_ID(10, 5659, 10),  // 資源選択仕様ｺｰﾄﾞ5
    QVC_ID(11, 5660, 11),  // 資源選択仕様ｺｰﾄﾞ6
    QVC_ID(12, 5661, 12),  // 資源選択仕様ｺｰﾄﾞ7
    QVC_ID(13, 5662, 13),  // 資源選択仕様ｺｰﾄﾞ8
    QVC_ID(14, 5663, 14),  // 資源選択仕様名1
    QVC_ID(15, 5664, 15),  // 資源選択仕様名2
    QVC_ID(16, 5665, 16),  // 資源選択仕様名3
    QVC_ID(17, 5666, 17),  // 資源選択仕様名4
    QVC_ID(18, 5667, 18),  // 資源選択仕様名5
    QVC_ID(19, 5668, 19),  // 資源選択仕様名6
    QVC_ID(20, 5669, 20),  // 資源選択仕様名7
    QVC_ID(21, 5670, 21),  // 資源選択仕様名8
    QVC_ID(22, 5671, 22),  // 資源選択数値仕様1MIN
    QVC_ID(23, 5672, 23),  // 資源選択数値仕様1MAX
    QVC_ID(24, 5673, 24),  // 資源選択数値仕様2MIN
    QVC_ID(25, 5674, 25),  // 資源選択数値仕様2MAX
    QVC_ID(26, 5675, 26),  // 資源選択数値仕様3MIN
    QVC_ID(27, 5676, 27),  // 資源選択数値仕様3MAX
    QVC_ID(28, 5677, 28),  // 資源選択数値仕様4MIN
    QVC_ID(29, 5678, 29),  // 資源選択数値仕様4MAX
    QVC_ID(30, 5679, 30),  // 資源選択数値仕様5MIN
    QVC_ID(31, 5680, 31),  // 資源選択数値仕様5MAX
    QVC_ID(32, 5681, 32),  // 資源選択数値仕様6MIN
    QVC_ID(33, 5682, 33),  // 資源選択数値仕様6MAX
    QVC_ID(34, 5683, 34),  // 資源選択数値仕様7MIN
    QVC_ID(35, 5684, 35),  // 資源選択数値仕様7MAX
    QVC_ID(36, 5685, 36),  // 資源選択数値仕様8MIN
    QVC_ID(37, 5686, 37),  // 資源選択数値仕様8MAX
    QVC_ID(38, 5687, 38),  // 資源ｺﾒﾝﾄ
    QVC_ID(39, 5688, 39),  // 資源ｸﾞﾙｰﾌﾟｺｰﾄﾞ
    QVC_ID(40, 5689, 40),  // 資源最小製造単位
    QVC_ID(41, 5690, 41),  // 資源最大製造単位
    QVC_ID(42, 5691, 42),  // 資源ﾏｽﾀの表示順
    QVC_ID(43, 5692, 43),  // ﾌｫｰﾏｯﾄ文字列
};

const char* const kChoiceKeys14[] = {
    "GT_RSCTMSCUPUNITSEL", "GT_LOTTMSCUPUNITSEL", "GT_STKTMSCUPUNITSEL", "GT_LDTMSCUPUNITSEL",
    "GR_GAITMSCUPUNITSEL", "GT_ITEMTMSCUPUNITSEL", "GR_STOCKFTMSCUPUNITSEL",
};
// Year comes first here and is absent from list 15, so the same unit has different numbers in the
// two: day is stored as 3 under these keys and as 2 under those of list 15.
const QVChoiceItem kChoiceItems14[] = {
    QVC_ID(1, 5693, 1),  // 年
    QVC_ID(2, 5694, 2),  // 月
    QVC_ID(3, 5695, 3),  // 日
    QVC_ID(4, 5696, 4),  // 週
    QVC_ID(5, 5697, 5),  // 時
    QVC_ID(6, 5698, 6),  // 分
};

const char* const kChoiceKeys15[] = {
    "GT_RSCTMSCDOWNUNITSEL", "GT_LOTTMSCDOWNUNITSEL", "GT_STKTMSCDOWNUNITSEL",
    "GT_LDTMSCDOWNUNITSEL", "GR_GAITMSCDOWNUNITSEL", "GT_ITEMTMSCDOWNUNITSEL",
    "GR_STOCKFTMSCDOWNUNITSEL",
};
// Each unit's stored number is one less than in list 14: week is 3 here and 4 there. Copying a
// stored text from a key of one list to a key of the other would change the unit.
const QVChoiceItem kChoiceItems15[] = {
    QVC_ID(1, 5694, 1),  // 月
    QVC_ID(2, 5695, 2),  // 日
    QVC_ID(3, 5696, 3),  // 週
    QVC_ID(4, 5697, 4),  // 時
    QVC_ID(5, 5698, 5),  // 分
};

const char* const kChoiceKeys16[] = {
    "GT_RSCTMSCUPALGNSEL", "GT_RSCTMSCDOWNALGNSEL", "GT_LOTTMSCUPALGNSEL", "GT_LOTTMSCDOWNALGNSEL",
    "GT_STKTMSCUPALGNSEL", "GT_STKTMSCDOWNALGNSEL", "GR_LSTTMSCUPALGNSEL", "GR_LSTTMSCDOWNALGNSEL",
    "GR_LTTMSCUPALGNSEL", "GR_LTTMSCDOWNALGNSEL", "GR_TAITMSCUPALGNSEL", "GR_TAITMSCDOWNALGNSEL",
    "GT_LDTMSCUPALGNSEL", "GT_LDTMSCDOWNALGNSEL", "GR_GAITMSCUPALGNSEL", "GR_GAITMSCDOWNALGNSEL",
    "GT_ITEMTMSCUPALGNSEL", "GT_ITEMTMSCDOWNALGNSEL", "GR_STOCKFTMSCUPALGNSEL",
    "GR_STOCKFTMSCDOWNALGNSEL",
};
const QVChoiceItem kChoiceItems16[] = {
    QVC_ID(1, 5699, 1),  // 左
    QVC_ID(2, 5700, 2),  // 中央
    QVC_ID(3, 5701, 3),  // 右
};

const char* const kChoiceKeys17[] = {
    "GT_LOTCLMNMSEL1",
};
const QVChoiceItem kChoiceItems17[] = {
    QVC_ID(1, 5702, 1),  // ﾛｯﾄｺｰﾄﾞ
};

const char* const kChoiceKeys18[] = {
    "GT_LOTCLMNMSEL2", "GT_LOTCLMNMSEL3", "GT_LOTCLMNMSEL4", "GT_LOTCLMNMSEL5",
};
// The last position shows the format string text (id 5692) with value 40; the same text has value
// 43 in list 13, 29 in list 23, 6 in list 25, 5 in list 30 and 72 in list 80. A stored number can
// therefore be read only together with its key.
const QVChoiceItem kChoiceItems18[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5702, 1),  // ﾛｯﾄｺｰﾄﾞ
    QVC_ID(2, 5703, 2),  // ﾛｯﾄ通番
    QVC_ID(3, 5704, 3),  // 受注日時
    QVC_ID(4, 5705, 4),  // ﾛｯﾄ数量
    QVC_ID(5, 5706, 5),  // 最早開始時刻
    QVC_ID(6, 5707, 6),  // 納期
    QVC_ID(7, 5708, 7),  // 顧客ｺｰﾄﾞ
    QVC_ID(8, 5709, 8),  // 顧客名
    QVC_ID(9, 5710, 9),  // 納付先ｺｰﾄﾞ
    QVC_ID(10, 5711, 10),  // 納付先名
    QVC_ID(11, 5712, 11),  // ﾛｯﾄｺﾒﾝﾄ
    QVC_ID(12, 5713, 12),  // 品目ｺｰﾄﾞ
    QVC_ID(13, 5714, 13),  // 品目名
    QVC_ID(14, 5715, 14),  // 不良見込率
    QVC_ID(15, 5716, 15),  // 品目仕様ｺｰﾄﾞ1
    QVC_ID(16, 5717, 16),  // 品目仕様ｺｰﾄﾞ2
    QVC_ID(17, 5718, 17),  // 品目仕様ｺｰﾄﾞ3
    QVC_ID(18, 5719, 18),  // 品目仕様ｺｰﾄﾞ4
    QVC_ID(19, 5720, 19),  // 品目仕様ｺｰﾄﾞ5
    QVC_ID(20, 5721, 20),  // 品目仕様ｺｰﾄﾞ6
    QVC_ID(21, 5722, 21),  // 品目仕様ｺｰﾄﾞ7
    QVC_ID(22, 5723, 22),  // 品目仕様ｺｰﾄﾞ8
    QVC_ID(23, 5724, 23),  // 品目仕様名1
    QVC_ID(24, 5725, 24),  // 品目仕様名2
    QVC_ID(25, 5726, 25),  // 品目仕様名3
    QVC_ID(26, 5727, 26),  // 品目仕様名4
    QVC_ID(27, 5728, 27),  // 品目仕様名5
    QVC_ID(28, 5729, 28),  // 品目仕様名6
    QVC_ID(29, 5730, 29),  // 品目仕様名7
    QVC_ID(30, 5731, 30),  // 品目仕様名8
    QVC_ID(31, 5732, 31),  // 品目数値仕様1
    QVC_ID(32, 5733, 32),  // 品目数値仕様2
    QVC_ID(33, 5734, 33),  // 品目数値仕様3
    QVC_ID(34, 5735, 34),  // 品目数値仕様4
    QVC_ID(35, 5736, 35),  // 品目数値仕様5
    QVC_ID(36, 5737, 36),  // 品目数値仕様6
    QVC_ID(37, 5738, 37),  // 品目数値仕様7
    QVC_ID(38, 5739, 38),  // 品目数値仕様8
    QVC_ID(39, 5740, 39),  // 品目ｺﾒﾝﾄ
    QVC_ID(40, 5692, 40),  // ﾌｫｰﾏｯﾄ文字列
};

const char* const kChoiceKeys19[] = {
    "GT_LDINTTIMESEL",
};
// The stored number is a choice number, not a number of hours: 5 stands for 8 hours, 6 for 12 and
// 7 for one day. String ids need not be consecutive, as positions 8 and 9 show.
const QVChoiceItem kChoiceItems19[] = {
    QVC_ID(1, 5741, 1),  // 1時間
    QVC_ID(2, 5742, 2),  // 2時間
    QVC_ID(3, 5743, 3),  // 3時間
    QVC_ID(4, 5744, 4),  // 4時間
    QVC_ID(5, 5745, 5),  // 8時間
    QVC_ID(6, 5746, 6),  // 12時間
    QVC_ID(7, 5747, 7),  // 1日
    QVC_ID(8, 5840, 8),  // １週間
    QVC_ID(9, 5841, 9),  // １ヵ月
};

const char* const kChoiceKeys20[] = {
    "GT_LDCNTDSPSEL",
};
const QVChoiceItem kChoiceItems20[] = {
    QVC_ID(1, 5748, 1),  // 絶対値
    QVC_ID(2, 5749, 2),  // 負荷率
};

const char* const kChoiceKeys21[] = {
    "GT_LDDANTMINSEL",
};
const QVChoiceItem kChoiceItems21[] = {
    QVC_ID(0, 5750, 0),  // 含まない
    QVC_ID(1, 5751, 1),  // 含む
};

const char* const kChoiceKeys22[] = {
    "GT_STKCLMNMSEL1",
};
// GR_STOCKFCLMNMSEL1 is not among the keys of this list: it has the two choices of list 82,
// although the keys ending in 2 to 5 of both families share list 23.
const QVChoiceItem kChoiceItems22[] = {
    QVC_ID(1, 5713, 1),  // 品目ｺｰﾄﾞ
};

const char* const kChoiceKeys23[] = {
    "GT_STKCLMNMSEL2", "GT_STKCLMNMSEL3", "GT_STKCLMNMSEL4", "GT_STKCLMNMSEL5",
    "GR_STOCKFCLMNMSEL2", "GR_STOCKFCLMNMSEL3", "GR_STOCKFCLMNMSEL4", "GR_STOCKFCLMNMSEL5",
};
// From the item code to the item comment, the same texts appear in list 18 with values 11 higher
// and in list 80 with values 42 higher: the item name is 2 here, 13 in list 18 and 44 in list 80.
const QVChoiceItem kChoiceItems23[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5713, 1),  // 品目ｺｰﾄﾞ
    QVC_ID(2, 5714, 2),  // 品目名
    QVC_ID(3, 5715, 3),  // 不良見込率
    QVC_ID(4, 5716, 4),  // 品目仕様ｺｰﾄﾞ1
    QVC_ID(5, 5717, 5),  // 品目仕様ｺｰﾄﾞ2
    QVC_ID(6, 5718, 6),  // 品目仕様ｺｰﾄﾞ3
    QVC_ID(7, 5719, 7),  // 品目仕様ｺｰﾄﾞ4
    QVC_ID(8, 5720, 8),  // 品目仕様ｺｰﾄﾞ5
    QVC_ID(9, 5721, 9),  // 品目仕様ｺｰﾄﾞ6
    QVC_ID(10, 5722, 10),  // 品目仕様ｺｰﾄﾞ7
    QVC_ID(11, 5723, 11),  // 品目仕様ｺｰﾄﾞ8
    QVC_ID(12, 5724, 12),  // 品目仕様名1
    QVC_ID(13, 5725, 13),  // 品目仕様名2
    QVC_ID(14, 5726, 14),  // 品目仕様名3
    QVC_ID(15, 5727, 15),  // 品目仕様名4
    QVC_ID(16, 5728, 16),  // 品目仕様名5
    QVC_ID(17, 5729, 17),  // 品目仕様名6
    QVC_ID(18, 5730, 18),  // 品目仕様名7
    QVC_ID(19, 5731, 19),  // 品目仕様名8
    QVC_ID(20, 5732, 20),  // 品目数値仕様1
    QVC_ID(21, 5733, 21),  // 品目数値仕様2
    QVC_ID(22, 5734, 22),  // 品目数値仕様3
    QVC_ID(23, 5735, 23),  // 品目数値仕様4
    QVC_ID(24, 5736, 24),  // 品目数値仕様5
    QVC_ID(25, 5737, 25),  // 品目数値仕様6
    QVC_ID(26, 5738, 26),  // 品目数値仕様7
    QVC_ID(27, 5739, 27),  // 品目数値仕様8
    QVC_ID(28, 5740, 28),  // 品目ｺﾒﾝﾄ
    QVC_ID(29, 5692, 29),  // ﾌｫｰﾏｯﾄ文字列
};

const char* const kChoiceKeys24[] = {
    "GR_LSTCLMNMSEL1", "GR_LTCLMNMSEL1", "GR_TAICLMNMSEL1",
};
const QVChoiceItem kChoiceItems24[] = {
    QVC_ID(1, 5752, 1),  // 完成品目ｺｰﾄﾞ
};

const char* const kChoiceKeys25[] = {
    "GR_LSTCLMNMSEL2", "GR_LSTCLMNMSEL3", "GR_LSTCLMNMSEL4", "GR_LSTCLMNMSEL5", "GR_LTCLMNMSEL2",
    "GR_LTCLMNMSEL3", "GR_LTCLMNMSEL4", "GR_LTCLMNMSEL5", "GR_TAICLMNMSEL2", "GR_TAICLMNMSEL3",
    "GR_TAICLMNMSEL4", "GR_TAICLMNMSEL5",
};
const QVChoiceItem kChoiceItems25[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5752, 1),  // 完成品目ｺｰﾄﾞ
    QVC_ID(2, 5753, 2),  // 完成品目名
    QVC_ID(3, 5754, 3),  // 平均値
    QVC_ID(4, 5755, 4),  // σ
    QVC_ID(5, 5740, 5),  // 品目ｺﾒﾝﾄ
    QVC_ID(6, 5692, 6),  // ﾌｫｰﾏｯﾄ文字列
};

const char* const kChoiceKeys26[] = {
    "GR_LSTTMSCUPUNITSEL", "GR_LSTTMSCDOWNUNITSEL", "GR_LTTMSCUPUNITSEL", "GR_LTTMSCDOWNUNITSEL",
    "GR_TAITMSCUPUNITSEL", "GR_TAITMSCDOWNUNITSEL",
};
// The order is week, day, hour, which matches neither list 14 nor list 15: stored "1" is week
// here, year in list 14 and month in list 15. The UP and DOWN keys share this one list.
const QVChoiceItem kChoiceItems26[] = {
    QVC_ID(1, 5696, 1),  // 週
    QVC_ID(2, 5695, 2),  // 日
    QVC_ID(3, 5697, 3),  // 時
};

// Only the row data is shared: BuildFixedLists still makes a separate CQValueName and CQValueData
// for list 27, so removing or deleting one pair leaves that of list 17 alone.
const char* const kChoiceKeys27[] = {
    "GR_GAICLMNMSEL1",
};
// List 27 shares the positions of list 17.

const char* const kChoiceKeys28[] = {
    "KP_DANTIMEUNIT", "KP_WAITTIMEUNIT",
};
const QVChoiceItem kChoiceItems28[] = {
    QVC_ID(0, 5697, 0),  // 時
    QVC_ID(1, 5698, 1),  // 分
    QVC_ID(2, 5756, 2),  // 秒
};

const char* const kChoiceKeys29[] = {
    "KP_JOBBFPLANEKIND",
};
const QVChoiceItem kChoiceItems29[] = {
    QVC_ID(0, 5757, 0),  // 山積割付
    QVC_ID(1, 5758, 1),  // 優先順位計画
};

const char* const kChoiceKeys30[] = {
    "GR_GAICLMNMSEL2", "GR_GAICLMNMSEL3", "GR_GAICLMNMSEL4", "GR_GAICLMNMSEL5",
};
const QVChoiceItem kChoiceItems30[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5702, 1),  // ﾛｯﾄｺｰﾄﾞ
    QVC_ID(2, 5713, 2),  // 品目ｺｰﾄﾞ
    QVC_ID(3, 5714, 3),  // 品目名
    QVC_ID(4, 5759, 4),  // 合計回数
    QVC_ID(5, 5692, 5),  // ﾌｫｰﾏｯﾄ文字列
};

// All these keys go to the same pair, so a new on/off switch needs only its name in this array.
// The ending of a name does not decide membership: GT_RSCBARCNCTLNENB2 is here, while
// GT_RSCBARCNCTLNENB and GT_RSCBARCNCTLNENB1 are in lists 36 and 37, and KP_BATCHEXTRACTENB is in
// list 70.
const char* const kChoiceKeys31[] = {
    "KP_CNFRMENB", "KP_TIMEBKTENB", "KP_ORDERMADEMODE", "KP_STOCKCNDENB", "KP_STOCKCALENB",
    "KP_SRESCNDENB", "KP_OVERLAPDAN_SE", "KP_OBJSELLSTENB", "KP_OBJSELPRIENB", "KP_OBJSELCSTENB",
    "KP_SCDBWTOFWENB", "KP_OPTSCDSAENB", "KP_PEGGING", "KP_BATCHMODIFIEDJOBQTY",
    "GT_RSCBARCNFRMENB", "GT_RSCBARRSLTDSPENB", "GT_RSCTMSCSPRTTMENB", "GT_RSCTMSCBKTTMENB",
    "GT_RSCTMSCSLIDEENB", "GT_RSCDUEDATELINE", "GT_RSCNOUSEDUEDATE_MR", "GT_RSCNOUSEDUEDATE_ML",
    "GT_RSCBARCNCTLNENB2", "GT_RSCLOTSTARTCONSTLINE2", "GT_LOTBARRSLTDSPENB", "GT_LOTESTTIMEDSPENB",
    "GT_LOTLSTTIMEDSPENB", "GT_LOTTMSCSPRTTMENB", "GT_LOTTMSCBKTTMENB", "GT_LOTDISPLOTSTARTCONST",
    "GT_LOTTMSCSLIDEENB", "GT_LOTBARMOVEMESENB", "GT_LOTBARCNFRMENB", "GT_LOTMARKDISPDLG",
    "GT_LOTMARKDRAG", "GT_LDTMSCSPRTTMENB", "GT_LDTMSCBKTTMENB", "GT_LDTMSCSLIDEENB",
    "GT_STKTMSCSPRTTMENB", "GT_STKTMSCBKTTMENB", "GT_STKTMSCSLIDEENB", "GT_STKTMGRUSE",
    "GT_STKZANRYOENB", "GT_STKSEIZOURYOENB", "GT_STKSYOUHIRYOENB", "GT_STKNYUKORYOENB",
    "GT_STKSYUKKORYOENB", "GR_RADLSTCNTENB", "GR_RADLSTYOYUABEENB", "GR_RADLSTYOYUSGMENB",
    "GR_RADLTABEENB", "GR_RADLTDIFSGMENB", "GR_RADDANCNTENB", "GR_RADDANTMENB",
    "GR_RADDANCNTDBLENB", "GR_RADTAITMAVEENB", "GR_RADTAITMSGMENB", "GR_RADGAICNTENB",
    "GR_GAITMSCSPRTTMENB", "GR_GAITMSCBKTTMENB", "KP_RESCNDENB", "KP_JSKRECOVERENB",
    "KP_JSKVALUETOJOBENB", "KP_JOBBFCREATEENB", "KP_STOCKMTRCNDENB", "KP_SHEDCNDENB",
    "GT_STKANZENENB", "KP_BATCHLOTQTYMOD", "GT_RSCNOASRDSP", "KP_SCDOVERSTACKENB",
    "KP_DANSAMECODEENB", "KP_STOCKSUBINFCREATE", "GT_RSCBARCOLORAUTOWRITE", "GT_RSCBARMOVEMESENB",
    "GT_RSCREFLECTIONCAPAVAL", "GT_RSCMOVENOCAPARES", "KP_RESPLANSAVEENB", "KP_ITEMPLANSAVEENB",
    "PP_PRISCDWGTENB", "KP_STFINDAN", "KP_D2PSUSPENDDISABLE", "GT_RSCPRINTRANGE",
    "GT_LOTPRINTRANGE", "GT_LDPRINTRANGE", "GT_STKPRINTRANGE", "GT_RSCEXTCONFIRMOPEENB",
    "GT_LOTEXTCONFIRMOPEENB", "GT_RSCQTYEDITENB", "GT_SELECTDLGSHOW", "KP_PRISCDLSORTMSG",
    "GT_LDNOASRDSP", "GT_LDTMGRUSE", "KP_FWRDALLCTJBDLYDDT", "KP_DISABLERESULTNOJOB",
    "KP_PRISCDWGTFIXEDRATE", "GT_ITEMTMSCBKTTMENB", "GT_ITEMNOASRDSP", "GT_ITEMTMSCSLIDEENB",
    "GT_ITEMPRINTRANGE", "GT_ITEMZERO", "GT_ITEMRANGE", "GT_LDVSCALE", "KP_OPTIONCALMODE",
    "KP_FAILFIXJOBMSG", "GR_STOCKFTMSCBKTTMENB", "GR_STOCKFNOASRDSP", "GR_STOCKFTMSCSLIDEENB",
    "GR_STOCKFPRINTRANGE", "GR_STOCKFZERO", "GR_STOCKFRANGE", "GR_STOCKFORDERQTY",
    "PP_SORTFINALCODEPRIORITY2", "PP_SORTFINALCODEPRIORITY3", "PP_SORTFINALCODEPRIORITY4",
    "PP_SORTFINALCODEPRIORITY5", "PP_SORTALTERNATE2", "PP_SORTALTERNATE3", "PP_SORTALTERNATE4",
    "PP_SORTALTERNATE5", "PP_PRISCDWGTFIXEDRATE", "KP_RESULTAFTERWAITTIME", "GT_RSCDANRESULTDISP",
    "GT_RSCDANCONFIRMDISP", "GT_RSCSUBRESRESULTEDIT", "GT_RSCBARRSLTBARDSPENB",
    "KP_PRISCDWGTLTINCLDAN", "KP_PRISCDWGTTAINOINCLCAL",
};
// The stored text is the digit, not the word: FindChoice reads it with atoi, so "1" shows TRUE,
// whereas the word TRUE would read as 0 and show FALSE. ChoiceValueText writes "0" or "1" back.
const QVChoiceItem kChoiceItems31[] = {
    QVC_LIT(0, "FALSE", 0),
    QVC_LIT(1, "TRUE", 1),
};

const char* const kChoiceKeys32[] = {
    "KP_BATCHMODE",
};
const QVChoiceItem kChoiceItems32[] = {
    QVC_ID(0, 5863, 0),  // MRP 時
    QVC_ID(1, 5864, 1),  // 計画時
};

const char* const kChoiceKeys33[] = {
    "KP_TIMEBKTDANCONTINUE",
};
const QVChoiceItem kChoiceItems33[] = {
    QVC_ID(1, 5763, 1),  // 分離
    QVC_ID(2, 5764, 2),  // 連続
};

const char* const kChoiceKeys34[] = {
    "KP_SSEARLYCHILDSEL",
};
const QVChoiceItem kChoiceItems34[] = {
    QVC_ID(0, 5765, 0),  // 最遅
    QVC_ID(1, 5766, 1),  // 最早
};

const char* const kChoiceKeys35[] = {
    "KP_STOCKUPDATEDIRECTION",
};
const QVChoiceItem kChoiceItems35[] = {
    QVC_ID(1, 5767, 1),  // 最終ジョブから
    QVC_ID(2, 5768, 2),  // 先頭ジョブから
};

const char* const kChoiceKeys36[] = {
    "GT_RSCBARCNCTLNENB", "GT_RSCLOTSTARTCONSTLINE",
};
const QVChoiceItem kChoiceItems36[] = {
    QVC_ID(0, 5769, 0),  // 無し
    QVC_ID(1, 5770, 1),  // 全表示
    QVC_ID(2, 5771, 2),  // ﾛｯﾄ単位
};

const char* const kChoiceKeys37[] = {
    "GT_RSCBARCNCTLNENB1", "GT_RSCLOTSTARTCONSTLINE1",
};
const QVChoiceItem kChoiceItems37[] = {
    QVC_ID(0, 5769, 0),  // 無し
    QVC_ID(1, 5770, 1),  // 全表示
    QVC_ID(2, 5880, 2),  // 選択/絞込み
};

const char* const kChoiceKeys38[] = {
    "GT_RSCBARCOLORSEL",
};
// Specifications 1 to 8 take positions 5 to 12, so number k is stored as k + 4; in list 39 it is
// stored as k + 2.
const QVChoiceItem kChoiceItems38[] = {
    QVC_ID(0, 5772, 0),  // 自動
    QVC_ID(1, 5773, 1),  // 受注データ
    QVC_ID(2, 5774, 2),  // 顧客
    QVC_ID(3, 5775, 3),  // 品目ﾏｽﾀ(個別品目)
    QVC_ID(4, 5776, 4),  // 品目ﾏｽﾀ(最終品目)
    QVC_ID(5, 5777, 5),  // 仕様１
    QVC_ID(6, 5778, 6),  // 仕様２
    QVC_ID(7, 5779, 7),  // 仕様３
    QVC_ID(8, 5780, 8),  // 仕様４
    QVC_ID(9, 5781, 9),  // 仕様５
    QVC_ID(10, 5782, 10),  // 仕様６
    QVC_ID(11, 5783, 11),  // 仕様７
    QVC_ID(12, 5784, 12),  // 仕様８
};

const char* const kChoiceKeys39[] = {
    "GT_LOTBARCOLORSEL",
};
// Order data and customer are not offered here, so the two item choices move from 3 and 4 in list
// 38 to 1 and 2. Positions 11 and 12 are process and resource, whereas in list 38 they are
// specifications 7 and 8.
const QVChoiceItem kChoiceItems39[] = {
    QVC_ID(0, 5772, 0),  // 自動
    QVC_ID(1, 5775, 1),  // 品目ﾏｽﾀ(個別品目)
    QVC_ID(2, 5776, 2),  // 品目ﾏｽﾀ(最終品目)
    QVC_ID(3, 5777, 3),  // 仕様１
    QVC_ID(4, 5778, 4),  // 仕様２
    QVC_ID(5, 5779, 5),  // 仕様３
    QVC_ID(6, 5780, 6),  // 仕様４
    QVC_ID(7, 5781, 7),  // 仕様５
    QVC_ID(8, 5782, 8),  // 仕様６
    QVC_ID(9, 5783, 9),  // 仕様７
    QVC_ID(10, 5784, 10),  // 仕様８
    QVC_ID(11, 4716, 11),  // 工程
    QVC_ID(12, 4702, 12),  // 資源
};

const char* const kChoiceKeys40[] = {
    "GT_RSCTOOLTIPSHAPE",
};
const QVChoiceItem kChoiceItems40[] = {
    QVC_ID(0, 5867, 0),  // 矩形
    QVC_ID(1, 5868, 1),  // バルーン
};

const char* const kChoiceKeys41[] = {
    "GT_LOTTOOLTIPSHAPE",
};
// List 41 shares the positions of list 40.

const char* const kChoiceKeys42[] = {
    "GT_RSCDELAYFONTHIGHLIGHT",
};
// List 49 reuses these rows. "No highlight" is the last value, 2, not 0, so an empty stored text
// shows the first choice when the minimum is 0.
const QVChoiceItem kChoiceItems42[] = {
    QVC_ID(0, 5869, 0),  // 強調
    QVC_ID(1, 5870, 1),  // 文字色
    QVC_ID(2, 5871, 2),  // 強調なし
};

const char* const kChoiceKeys43[] = {
    "GT_RSCDELAYLINESTYLE",
};
// The texts for 0 to 4 are drawn with characters to look like the line they choose; 5 means no
// line. List 50 reuses these rows.
const QVChoiceItem kChoiceItems43[] = {
    QVC_ID(0, 5872, 0),  // ────
    QVC_ID(1, 5873, 1),  // －－－－
    QVC_ID(2, 5874, 2),  // ・・・・・・・・
    QVC_ID(3, 5875, 3),  // －・－・－
    QVC_ID(4, 5876, 4),  // －・・－・・
    QVC_ID(5, 5877, 5),  // 線なし
};

const char* const kChoiceKeys44[] = {
    "GT_RSCDANCOLORSEL",
};
const QVChoiceItem kChoiceItems44[] = {
    QVC_ID(0, 8655, 0),  // 通常色
    QVC_ID(1, 8656, 1),  // 段取り色
};

const char* const kChoiceKeys45[] = {
    "GT_RSCDEFRESULTSTAT",
};
const QVChoiceItem kChoiceItems45[] = {
    QVC_ID(0, 6800, 0),  // 未
    QVC_ID(1, 6801, 1),  // 処理中
    QVC_ID(2, 6802, 2),  // 終了
};

const char* const kChoiceKeys46[] = {
    "GT_RSCDEFRESULTQTY",
};
// The text "0" is a literal shown to the user that equals its stored value; position 1 is a loaded
// text. One list may mix kinds, since ItemText decides item by item.
const QVChoiceItem kChoiceItems46[] = {
    QVC_LIT(0, "0", 0),
    QVC_ID(1, 2823, 1),  // 計画数量
};

const char* const kChoiceKeys47[] = {
    "GT_RSCDEFRESULTSTART",
};
// List 48 reuses these rows, so the start and end keys offer the same two choices; a row added
// here reaches both.
const QVChoiceItem kChoiceItems47[] = {
    QVC_ID(0, 8657, 0),  // 計画製造日時
    QVC_ID(1, 8658, 1),  // 現在日時
};

const char* const kChoiceKeys48[] = {
    "GT_RSCDEFRESULTEND",
};
// List 48 shares the positions of list 47.

const char* const kChoiceKeys49[] = {
    "GT_LOTDELAYFONTHIGHLIGHT",
};
// List 49 shares the positions of list 42.

const char* const kChoiceKeys50[] = {
    "GT_LOTDELAYLINESTYLE",
};
// List 50 shares the positions of list 43.

const char* const kChoiceKeys51[] = {
    "GT_SELECTDLGDEF",
};
// Position 1 stores 2, so the value is not the position: picking the second choice writes "2",
// stored "2" is found at position 1, and stored "1" matches nothing and gives -1.
const QVChoiceItem kChoiceItems51[] = {
    QVC_ID(0, 5878, 0),  // 山積み
    QVC_ID(1, 5879, 2),  // 挿入
};

// The two arrays numbered 52 hold the list's own keys and only its tail; the head comes from list
// 8 through QVC_PARTS, so the finished list has 34 + 36 = 70 positions.
const char* const kChoiceKeys52[] = {
    "PP_PRISCDLOTSEL1", "PP_PRISCDLOTSEL2", "PP_PRISCDLOTSEL3", "PP_PRISCDLOTSEL4",
    "PP_PRISCDLOTSEL5",
};
// The positions have to run on from 34, because SetAtGrow places each text by its nPos, not by its
// order in the array: a tail starting lower would overwrite head positions, and one starting
// higher would leave positions without text. The stored values do not follow the positions: 42
// stores 71 and 43 stores 46. None repeats a value of list 8, so a stored number has one match in
// the joined list.
const QVChoiceItem kChoiceItems52[] = {  // after the first 34 positions of list 8
    QVC_ID(34, 5823, 32),  // ﾛｯﾄﾈｯｸ工程着手余裕時間
    QVC_ID(35, 5824, 33),  // ﾛｯﾄﾈｯｸ工程着手可能時間
    QVC_ID(36, 5785, 40),  // ｼﾞｮﾌﾞ前工程開始日時
    QVC_ID(37, 5786, 41),  // ｼﾞｮﾌﾞ前工程終了日時
    QVC_ID(38, 5787, 42),  // ｼﾞｮﾌﾞ後工程開始日時
    QVC_ID(39, 5788, 43),  // ｼﾞｮﾌﾞ後工程終了日時
    QVC_ID(40, 5789, 44),  // ｼﾞｮﾌﾞｺｰﾄﾞ
    QVC_ID(41, 5790, 45),  // ｼﾞｮﾌﾞ製造数量
    QVC_ID(42, 5837, 71),  // ｼﾞｮﾌﾞ品目ｺｰﾄﾞ
    QVC_ID(43, 5791, 46),  // ｼﾞｮﾌﾞ品目優先度
    QVC_ID(44, 5792, 47),  // ｼﾞｮﾌﾞ品目在庫数量
    QVC_ID(45, 5793, 48),  // ｼﾞｮﾌﾞ資源候補数
    QVC_ID(46, 5794, 49),  // ｼﾞｮﾌﾞ製造時間
    QVC_ID(47, 5795, 50),  // ｼﾞｮﾌﾞ残り工程数
    QVC_ID(48, 5796, 51),  // ｼﾞｮﾌﾞ残り製造時間
    QVC_ID(49, 5797, 52),  // ｼﾞｮﾌﾞ納期余裕時間
    QVC_ID(50, 5798, 53),  // ｼﾞｮﾌﾞ着手余裕時間
    QVC_ID(51, 5799, 54),  // ｼﾞｮﾌﾞ前工程実績状態
    QVC_ID(52, 5838, 72),  // ｼﾞｮﾌﾞ前工程確定状態
    QVC_ID(53, 5839, 73),  // ｼﾞｮﾌﾞ確定状態
    QVC_ID(54, 5800, 55),  // ｼﾞｮﾌﾞ品目仕様1
    QVC_ID(55, 5801, 56),  // ｼﾞｮﾌﾞ品目仕様2
    QVC_ID(56, 5802, 57),  // ｼﾞｮﾌﾞ品目仕様3
    QVC_ID(57, 5803, 58),  // ｼﾞｮﾌﾞ品目仕様4
    QVC_ID(58, 5804, 59),  // ｼﾞｮﾌﾞ品目仕様5
    QVC_ID(59, 5805, 60),  // ｼﾞｮﾌﾞ品目仕様6
    QVC_ID(60, 5806, 61),  // ｼﾞｮﾌﾞ品目仕様7
    QVC_ID(61, 5807, 62),  // ｼﾞｮﾌﾞ品目仕様8
    QVC_ID(62, 5808, 63),  // ｼﾞｮﾌﾞ品目数値仕様1
    QVC_ID(63, 5809, 64),  // ｼﾞｮﾌﾞ品目数値仕様2
    QVC_ID(64, 5810, 65),  // ｼﾞｮﾌﾞ品目数値仕様3
    QVC_ID(65, 5811, 66),  // ｼﾞｮﾌﾞ品目数値仕様4
    QVC_ID(66, 5812, 67),  // ｼﾞｮﾌﾞ品目数値仕様5
    QVC_ID(67, 5813, 68),  // ｼﾞｮﾌﾞ品目数値仕様6
    QVC_ID(68, 5814, 69),  // ｼﾞｮﾌﾞ品目数値仕様7
    QVC_ID(69, 5815, 70),  // ｼﾞｮﾌﾞ品目数値仕様8
};

const char* const kChoiceKeys53[] = {
    "PP_PRISCDLOTSELORDER1", "PP_PRISCDLOTSELORDER2", "PP_PRISCDLOTSELORDER3",
    "PP_PRISCDLOTSELORDER4", "PP_PRISCDLOTSELORDER5",
};
// List 53 shares the positions of list 9.

const char* const kChoiceKeys54[] = {
    "PP_PRISCDDTTMRNDUNT1", "PP_PRISCDDTTMRNDUNT2", "PP_PRISCDDTTMRNDUNT3", "PP_PRISCDDTTMRNDUNT4",
    "PP_PRISCDDTTMRNDUNT5",
};
// Day comes before hour here, and 0 means no rounding. Stored "1" is thus day here, minute in list
// 56 and hour in list 59.
const QVChoiceItem kChoiceItems54[] = {
    QVC_ID(0, 5816, 0),  // まるめ無し
    QVC_ID(1, 5822, 1),  // 日
    QVC_ID(2, 5821, 2),  // 時間
};

const char* const kChoiceKeys55[] = {
    "KP_PRISCDLKND",
};
const QVChoiceItem kChoiceItems55[] = {
    QVC_ID(1, 5817, 1),  // ﾛｯﾄ優先
    QVC_ID(2, 5818, 2),  // 工程優先
    QVC_ID(3, 5819, 3),  // DBR
};

const char* const kChoiceKeys56[] = {
    "KP_DBRBUFSPANUNIT",
};
const QVChoiceItem kChoiceItems56[] = {
    QVC_ID(1, 5820, 1),  // 分
    QVC_ID(2, 5821, 2),  // 時間
    QVC_ID(3, 5822, 3),  // 日
};

const char* const kChoiceKeys57[] = {
    "KP_DEMANDSPAN",
};
// The second argument of QVC_WDAY is the position less 2, so Wednesday is day index 3 at position
// 5 and is stored as 5. These seven texts are made when the table is built, so a later change of
// locale does not alter them.
const QVChoiceItem kChoiceItems57[] = {
    QVC_ID(0, 5865, 0),  // 指定日
    QVC_ID(1, 5866, 1),  // 月末
    QVC_WDAY(2, 0, 2),  // Sunday
    QVC_WDAY(3, 1, 3),  // Monday
    QVC_WDAY(4, 2, 4),  // Tuesday
    QVC_WDAY(5, 3, 5),  // Wednesday
    QVC_WDAY(6, 4, 6),  // Thursday
    QVC_WDAY(7, 5, 7),  // Friday
    QVC_WDAY(8, 6, 8),  // Saturday
};

const char* const kChoiceKeys58[] = {
    "KP_DEMANDFOWARD",
};
const QVChoiceItem kChoiceItems58[] = {
    QVC_ID(0, 5772, 0),  // 自動
    QVC_ID(1, 5608, 1),  // フォワード
    QVC_ID(2, 5609, 2),  // バックワード
};

const char* const kChoiceKeys59[] = {
    "GR_PADATEUNIT",
};
const QVChoiceItem kChoiceItems59[] = {
    QVC_ID(0, 5820, 0),  // 分
    QVC_ID(1, 5821, 1),  // 時間
    QVC_ID(2, 5822, 2),  // 日
};

const char* const kChoiceKeys60[] = {
    "GR_PASTARTSEL",
};
const QVChoiceItem kChoiceItems60[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5825, 1),  // 計画開始相対
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys61[] = {
    "GR_PAENDSEL",
};
const QVChoiceItem kChoiceItems61[] = {
    QVC_ID(0, 5645, 0),  // 指定無
    QVC_ID(1, 5826, 1),  // 開始指定相対
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys62[] = {
    "GT_RSCPRINTRANGESTARTSEL", "GT_LOTPRINTRANGESTARTSEL", "GT_LDPRINTRANGESTARTSEL",
    "GT_STKPRINTRANGESTARTSEL",
};
// Absolute date and time is stored as 2 for these start keys but as 1 for the end keys of list 63,
// so a stored number cannot be carried over from a start key to its end key.
const QVChoiceItem kChoiceItems62[] = {
    QVC_ID(0, 5829, 0),  // ﾁｬｰﾄの表示日
    QVC_ID(1, 5827, 1),  // 計画表示開始相対
    QVC_ID(2, 5601, 2),  // 絶対日時
};

// The end keys are grouped more widely than the start keys: GT_ITEMPRINTRANGEENDSEL and
// GR_STOCKFPRINTRANGEENDSEL have their start keys in list 78, GT_ITEMRANGEENDSEL and
// GR_STOCKFRANGEENDSEL in list 2, and the other four in list 62.
const char* const kChoiceKeys63[] = {
    "GT_RSCPRINTRANGEENDSEL", "GT_LOTPRINTRANGEENDSEL", "GT_LDPRINTRANGEENDSEL",
    "GT_STKPRINTRANGEENDSEL", "GT_ITEMPRINTRANGEENDSEL", "GT_ITEMRANGEENDSEL",
    "GR_STOCKFPRINTRANGEENDSEL", "GR_STOCKFRANGEENDSEL",
};
const QVChoiceItem kChoiceItems63[] = {
    QVC_ID(0, 5828, 0),  // 開始日指定相対
    QVC_ID(1, 5601, 1),  // 絶対日時
};

const char* const kChoiceKeys64[] = {
    "GT_RSCBARDSPMETHOD", "GT_LOTBARDSPMETHOD",
};
const QVChoiceItem kChoiceItems64[] = {
    QVC_ID(0, 5830, 0),  // 全表示
    QVC_ID(1, 5831, 1),  // 先頭のみ
};

const char* const kChoiceKeys65[] = {
    "KP_JSKRECOVERMODE",
};
const QVChoiceItem kChoiceItems65[] = {
    QVC_ID(0, 5832, 0),  // 終了反映
    QVC_ID(1, 5833, 1),  // 処理中反映
};

const char* const kChoiceKeys66[] = {
    "GT_LDWEEKSTROFSET", "GT_ITEMWEEKSTROFSET", "GR_STOCKFWEEKSTROFSET",
};
// Sunday is 0 and Saturday 6, with names loaded by string id; KP_DEMANDSPAN in list 57 counts
// Sunday as 2 and takes its names from the C runtime. The two numberings must not be mixed.
const QVChoiceItem kChoiceItems66[] = {
    QVC_ID(0, 3100, 0),  // 日
    QVC_ID(1, 3101, 1),  // 月
    QVC_ID(2, 3102, 2),  // 火
    QVC_ID(3, 3103, 3),  // 水
    QVC_ID(4, 3104, 4),  // 木
    QVC_ID(5, 3105, 5),  // 金
    QVC_ID(6, 3106, 6),  // 土
};

const char* const kChoiceKeys67[] = {
    "KP_FWRDFCRBLMD",
};
const QVChoiceItem kChoiceItems67[] = {
    QVC_ID(0, 5842, 0),  // 計画終了
    QVC_ID(1, 5843, 1),  // 納期
};

const char* const kChoiceKeys68[] = {
    "KP_BCKWRDIVTRYCSTRTMD",
};
const QVChoiceItem kChoiceItems68[] = {
    QVC_ID(0, 5844, 0),  // 前工程
    QVC_ID(1, 5845, 1),  // 後工程
};

const char* const kChoiceKeys69[] = {
    "KP_ASSGRDUPMD",
};
const QVChoiceItem kChoiceItems69[] = {
    QVC_ID(0, 5846, 0),  // まるめ値
    QVC_ID(1, 5847, 1),  // 実値
};

const char* const kChoiceKeys70[] = {
    "KP_BATCHEXTRACTENB",
};
const QVChoiceItem kChoiceItems70[] = {
    QVC_ID(0, 5848, 0),  // 従来
    QVC_ID(1, 5849, 1),  // 新
};

const char* const kChoiceKeys71[] = {
    "KP_ASSGPRDCTEND",
};
// Zero means "do" here, while in list 73 it means "do not", with the same string id for each text.
// The numbers of these rows cannot be changed without changing the meaning of stored data.
const QVChoiceItem kChoiceItems71[] = {
    QVC_ID(0, 5855, 0),  // する
    QVC_ID(1, 5856, 1),  // しない(確定ジョブ含む)
    QVC_ID(2, 5857, 2),  // しない
};

const char* const kChoiceKeys72[] = {
    "KP_SETUPCALCKIND",
};
const QVChoiceItem kChoiceItems72[] = {
    QVC_ID(0, 5858, 0),  // 最大
    QVC_ID(1, 5859, 1),  // 合計
};

const char* const kChoiceKeys73[] = {
    "KP_CUTDOWN",
};
// List 74 reuses these rows, so KP_CUTDOWN and KP_ENABLENEXTRES both store 0 for "do not" and 1
// for "do".
const QVChoiceItem kChoiceItems73[] = {
    QVC_ID(0, 5857, 0),  // しない
    QVC_ID(1, 5855, 1),  // する
};

const char* const kChoiceKeys74[] = {
    "KP_ENABLENEXTRES",
};
// List 74 shares the positions of list 73.

const char* const kChoiceKeys75[] = {
    "KP_CALENDARSTARTDATESEL",
};
const QVChoiceItem kChoiceItems75[] = {
    QVC_LIT(0, "Auto", 0),
    QVC_LIT(1, "Schedule Start Date", 1),
};

const char* const kChoiceKeys76[] = {
    "GT_ITEMCLMNMSEL1",
};
// Position 6 is built from two loaded texts with a colon between them, lot code and lot serial
// number. List 77 appends these rows to its single row 0, which works only while they start at
// position 1.
const QVChoiceItem kChoiceItems76[] = {
    QVC_ID(1, 5850, 1),  // 資源ｺｰﾄﾞ
    QVC_ID(2, 5851, 2),  // 資源ｸﾞﾙｰﾌﾟｺｰﾄﾞ
    QVC_ID(3, 5852, 3),  // 品目ｺｰﾄﾞ
    QVC_ID(4, 5853, 4),  // 品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ
    QVC_ID(5, 5618, 5),  // ﾛｯﾄｺｰﾄﾞ
    QVC_JOIN(6, 5618, 5703, 6),  // ﾛｯﾄｺｰﾄﾞ:ﾛｯﾄ通番
    QVC_ID(7, 5789, 7),  // ｼﾞｮﾌﾞｺｰﾄﾞ
};

const char* const kChoiceKeys77[] = {
    "GT_ITEMCLMNMSEL2",
};
// This one-row array is the head of list 77; the finished list has positions 0 to 7, with "not
// specified" in front of the choices that GT_ITEMCLMNMSEL1 has without it.
const QVChoiceItem kChoiceItems77[] = {  // followed by the positions of list 76
    QVC_ID(0, 5645, 0),  // 指定無
};

const char* const kChoiceKeys78[] = {
    "GT_ITEMPRINTRANGESTARTSEL", "GR_STOCKFPRINTRANGESTARTSEL",
};
const QVChoiceItem kChoiceItems78[] = {
    QVC_ID(1, 5827, 1),  // 計画表示開始相対
    QVC_ID(2, 5601, 2),  // 絶対日時
};

const char* const kChoiceKeys79[] = {
    "GT_RSCPRINTPAGE", "GT_LDPRINTPAGE",
};
const QVChoiceItem kChoiceItems79[] = {
    QVC_ID(0, 5860, 0),  // なし
    QVC_ID(1, 5861, 1),  // ページ数
    QVC_ID(2, 5862, 2),  // 1ページ当
};

// GT_ITEMCLMNMSEL1 and GT_ITEMCLMNMSEL2 have lists 76 and 77 instead, so the item code is stored
// as 3 for those two columns and as 43 for these three.
const char* const kChoiceKeys80[] = {
    "GT_ITEMCLMNMSEL3", "GT_ITEMCLMNMSEL4", "GT_ITEMCLMNMSEL5",
};
// Positions 0 to 42 come from list 13, and these 30 rows fill 43 to 72, giving 73 in all. Position
// 43 is the format string in list 13 but the item code here, where the format string stands at 72.
const QVChoiceItem kChoiceItems80[] = {  // after the first 43 positions of list 13
    QVC_ID(43, 5713, 43),  // 品目ｺｰﾄﾞ
    QVC_ID(44, 5714, 44),  // 品目名
    QVC_ID(45, 5715, 45),  // 不良見込率
    QVC_ID(46, 5716, 46),  // 品目仕様ｺｰﾄﾞ1
    QVC_ID(47, 5717, 47),  // 品目仕様ｺｰﾄﾞ2
    QVC_ID(48, 5718, 48),  // 品目仕様ｺｰﾄﾞ3
    QVC_ID(49, 5719, 49),  // 品目仕様ｺｰﾄﾞ4
    QVC_ID(50, 5720, 50),  // 品目仕様ｺｰﾄﾞ5
    QVC_ID(51, 5721, 51),  // 品目仕様ｺｰﾄﾞ6
    QVC_ID(52, 5722, 52),  // 品目仕様ｺｰﾄﾞ7
    QVC_ID(53, 5723, 53),  // 品目仕様ｺｰﾄﾞ8
    QVC_ID(54, 5724, 54),  // 品目仕様名1
    QVC_ID(55, 5725, 55),  // 品目仕様名2
    QVC_ID(56, 5726, 56),  // 品目仕様名3
    QVC_ID(57, 5727, 57),  // 品目仕様名4
    QVC_ID(58, 5728, 58),  // 品目仕様名5
    QVC_ID(59, 5729, 59),  // 品目仕様名6
    QVC_ID(60, 5730, 60),  // 品目仕様名7
    QVC_ID(61, 5731, 61),  // 品目仕様名8
    QVC_ID(62, 5732, 62),  // 品目数値仕様1
    QVC_ID(63, 5733, 63),  // 品目数値仕様2
    QVC_ID(64, 5734, 64),  // 品目数値仕様3
    QVC_ID(65, 5735, 65),  // 品目数値仕様4
    QVC_ID(66, 5736, 66),  // 品目数値仕様5
    QVC_ID(67, 5737, 67),  // 品目数値仕様6
    QVC_ID(68, 5738, 68),  // 品目数値仕様7
    QVC_ID(69, 5739, 69),  // 品目数値仕様8
    QVC_ID(70, 5740, 70),  // 品目ｺﾒﾝﾄ
    QVC_ID(71, 7208, 71),  // 総合計
    QVC_ID(72, 5692, 72),  // ﾌｫｰﾏｯﾄ文字列
};

const char* const kChoiceKeys81[] = {
    "TMSCALECHGMETHOD",
};
const QVChoiceItem kChoiceItems81[] = {
    QVC_ID(0, 5854, 0),  // 手動
    QVC_ID(1, 5772, 1),  // 自動
};

const char* const kChoiceKeys82[] = {
    "GR_STOCKFCLMNMSEL1",
};
const QVChoiceItem kChoiceItems82[] = {
    QVC_ID(1, 5852, 1),  // 品目ｺｰﾄﾞ
    QVC_ID(2, 5853, 2),  // 品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ
};

#undef QVC_ID
#undef QVC_LIT
#undef QVC_JOIN
#undef QVC_WDAY

// A list of its own positions; a list with the positions of list m; a list whose first nHead
// positions are those of list head, followed by the positions of list tail.
#define QVC_LIST(n, textOnly) {n, kChoiceKeys##n, int(sizeof(kChoiceKeys##n) / sizeof(kChoiceKeys##n[0])), textOnly, NULL, 0, kChoiceItems##n, int(sizeof(kChoiceItems##n) / sizeof(kChoiceItems##n[0]))}
// The keys come from n and the rows from m, so m must be a list with a kChoiceItems array of its
// own. Lists 27 and 41, for example, have none and could not serve as m.
#define QVC_SAME(n, m, textOnly) {n, kChoiceKeys##n, int(sizeof(kChoiceKeys##n) / sizeof(kChoiceKeys##n[0])), textOnly, NULL, 0, kChoiceItems##m, int(sizeof(kChoiceItems##m) / sizeof(kChoiceItems##m[0]))}
// The head count is passed by hand so that a list can take part of another: list 80 asks for 43 of
// the 44 rows of list 13. The tail is taken whole. The static_asserts below compare the head count
// with the head array for lists 52 and 80.
#define QVC_PARTS(n, head, nHead, tail, textOnly) \
    {n, kChoiceKeys##n, int(sizeof(kChoiceKeys##n) / sizeof(kChoiceKeys##n[0])), textOnly, kChoiceItems##head, nHead, kChoiceItems##tail, int(sizeof(kChoiceItems##tail) / sizeof(kChoiceItems##tail[0]))}

// BuildFixedLists goes through the rows from top to bottom, and each row becomes one new pair. The
// order matters only for a key named twice, where the later row's entry stays in the maps. Lists
// 27, 41, 48, 49, 50, 53 and 74 borrow all their positions; 52, 77 and 80 are joined from two
// arrays.
const QVChoiceList kChoiceLists[] = {
    QVC_LIST(1, NULL),
    QVC_LIST(2, NULL),
    QVC_LIST(3, NULL),
    QVC_LIST(4, NULL),
    QVC_LIST(5, NULL),
    QVC_LIST(6, NULL),
    QVC_LIST(7, NULL),
    QVC_LIST(8, NULL),
    QVC_LIST(9, NULL),
    QVC_LIST(10, "GR_RADFONTSTYLE"),
    QVC_LIST(11, NULL),
    QVC_LIST(12, NULL),
    QVC_LIST(13, NULL),
    QVC_LIST(14, NULL),
    QVC_LIST(15, NULL),
    QVC_LIST(16, NULL),
    QVC_LIST(17, NULL),
    QVC_LIST(18, NULL),
    QVC_LIST(19, NULL),
    QVC_LIST(20, NULL),
    QVC_LIST(21, NULL),
    QVC_LIST(22, NULL),
    QVC_LIST(23, NULL),
    QVC_LIST(24, NULL),
    QVC_LIST(25, NULL),
    QVC_LIST(26, NULL),
    QVC_SAME(27, 17, NULL),
    QVC_LIST(28, NULL),
    QVC_LIST(29, NULL),
    QVC_LIST(30, NULL),
    QVC_LIST(31, NULL),
    QVC_LIST(32, NULL),
    QVC_LIST(33, NULL),
    QVC_LIST(34, NULL),
    QVC_LIST(35, NULL),
    QVC_LIST(36, NULL),
    QVC_LIST(37, NULL),
    QVC_LIST(38, NULL),
    QVC_LIST(39, NULL),
    QVC_LIST(40, NULL),
    QVC_SAME(41, 40, NULL),
    QVC_LIST(42, NULL),
    QVC_LIST(43, NULL),
    QVC_LIST(44, NULL),
    QVC_LIST(45, NULL),
    QVC_LIST(46, NULL),
    QVC_LIST(47, NULL),
    QVC_SAME(48, 47, NULL),
    QVC_SAME(49, 42, NULL),
    QVC_SAME(50, 43, NULL),
    QVC_LIST(51, NULL),
    QVC_PARTS(52, 8, 34, 52, NULL),
    QVC_SAME(53, 9, NULL),
    QVC_LIST(54, NULL),
    QVC_LIST(55, NULL),
    QVC_LIST(56, NULL),
    QVC_LIST(57, NULL),
    QVC_LIST(58, NULL),
    QVC_LIST(59, NULL),
    QVC_LIST(60, NULL),
    QVC_LIST(61, NULL),
    QVC_LIST(62, NULL),
    QVC_LIST(63, NULL),
    QVC_LIST(64, NULL),
    QVC_LIST(65, NULL),
    QVC_LIST(66, NULL),
    QVC_LIST(67, NULL),
    QVC_LIST(68, NULL),
    QVC_LIST(69, NULL),
    QVC_LIST(70, NULL),
    QVC_LIST(71, NULL),
    QVC_LIST(72, NULL),
    QVC_LIST(73, NULL),
    QVC_SAME(74, 73, NULL),
    QVC_LIST(75, NULL),
    QVC_LIST(76, NULL),
    QVC_PARTS(77, 77, 1, 76, NULL),
    QVC_LIST(78, NULL),
    QVC_LIST(79, NULL),
    QVC_PARTS(80, 13, 43, 80, NULL),
    QVC_LIST(81, NULL),
    QVC_LIST(82, NULL),
};

#undef QVC_LIST
#undef QVC_SAME
#undef QVC_PARTS

}  // namespace

// A list that begins like another takes no more of that list's positions than it has.
static_assert(34 <= sizeof(kChoiceItems8) / sizeof(kChoiceItems8[0]), "list 52 begins with list 8");
// Strictly less, unlike the check for list 8: list 13 must keep at least one row beyond the 43
// taken, the one whose position list 80 fills with its own text.
static_assert(43 < sizeof(kChoiceItems13) / sizeof(kChoiceItems13[0]), "list 80 begins like list 13");

// The result points at constant static data, so the caller frees nothing and may keep the pointer.
// The count comes from the array itself, and BuildFixedLists uses it as its loop limit, so a new
// row in kChoiceLists is picked up without further change.
const QVChoiceList* QVChoiceLists(int& nCount) {
  nCount = int(sizeof(kChoiceLists) / sizeof(kChoiceLists[0]));
  return kChoiceLists;
}
