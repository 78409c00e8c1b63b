// The definition files and parameter records of the Parameter View's tests: a planning pane
// with a group of date-times below a top group and a group of every editor kind, two Gantt
// groups, and a graph pane whose time scale the checks on Apply read.
#pragma once

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQParamViewModel.h"
#include "QvMasterFixture.h"

namespace paramviewtest {

inline const char kSched[] =
    "N,計画基点設定\n{\n"
    "N,計画起点設定\n{\n"
    "R,起点選択,KP_KITENSEL,COMBO,1,2\n"
    "R,起点読込み日時,KP_KITENREADDTM,DATETIME\n"
    "R,起点絶対日時,KP_KITENABSDTM,DATETIME\n"
    "}\n}\n"
    "N,ジョブ\n{\n"
    "R,区切り,KP_JOBSEPSTR,TEXT\n"
    "R,回数,KP_COUNT,SPIN,1,99\n"
    "R,件数,KP_ANY,TEXT\n"
    "R,比率,KP_RATIO,TEXT,0,10\n"
    "R,時刻表,KP_TIMES,TIMES,0,2\n"
    "R,ロット順,KP_PRISCDLOTSEL1,COMBO,13,15\n"
    "R,ロット順0,KP_PRISCDLOTSEL2,COMBO,0,2\n"
    "R,フォント形,GR_RADFONTSTYLE,COMBO,1,4\n"
    "R,時刻,KP_TIME1,TIME\n"
    "}\n";
inline const char kGantt[] =
    "N,資源ガントチャート\n{\nR,色,GT_RSCCOLOR,COLOR\n}\n"
    "N,ロットガントチャート\n{\nR,幅,GT_LOTWIDTH,SPIN,1,10\n}\n"
    "N,文字\n{\nR,フォント,GT_FONT,FONT,GT_FONT%s\nR,名前,GT_FONTNM,TEXT\nR,大きさ,GT_FONTSIZE,SPIN,1,72\n"
    "R,書体,GT_FONTSTYLE,TEXT\nR,別フォント,GT_XFONT,FONT,GT_NOFONT%s%n%s%d\n}\n";
inline const char kGraph[] =
    "N,納期評価ｸﾞﾗﾌ\n{\nN,ﾀｲﾑｽｹｰﾙ\n{\n"
    "R,上段単位,GR_LSTTMSCUPUNITSEL,COMBO,1,3\n"
    "R,下段単位,GR_LSTTMSCDOWNUNITSEL,COMBO,1,3\n"
    "}\n}\n"
    "N,工程集計データ\n{\nR,集計,GR_PAX,TEXT\n}\n";

inline std::vector<_scheduleparam> Records() {
  using mastertest::ScheduleParam;
  return {

        ScheduleParam("KP_KITENSEL", "2"), ScheduleParam("KP_KITENREADDTM", "", "S"),
        ScheduleParam("KP_KITENABSDTM", "2010/04/01 00:00:00", "S"), ScheduleParam("KP_JOBSEPSTR", "-", "S"),
        ScheduleParam("KP_COUNT", "5"), ScheduleParam("KP_ANY", "7"), ScheduleParam("KP_RATIO", "1.5", "D"),
        ScheduleParam("KP_TIMES", "08:00:00", "S"), ScheduleParam("KP_PRISCDLOTSEL1", "30"),
        ScheduleParam("KP_PRISCDLOTSEL2", "99"), ScheduleParam("GR_RADFONTSTYLE", "1"),
        ScheduleParam("KP_TIME1", "08:00:00", "S"), ScheduleParam("GT_RSCCOLOR", "255"),
        ScheduleParam("GT_LOTWIDTH", "3"), ScheduleParam("GR_LSTTMSCUPUNITSEL", "1"),
        ScheduleParam("GR_LSTTMSCDOWNUNITSEL", "3"), ScheduleParam("GR_PAX", "x", "S"),
        ScheduleParam("GT_FONT", "", "S"), ScheduleParam("GT_FONTNM", "Arial", "S"), ScheduleParam("GT_FONTSIZE", "9"),
        ScheduleParam("GT_FONTSTYLE", "1"), ScheduleParam("GT_XFONT", "", "S")};
}

// Writes the three definition files into the folder; false when one cannot be written.
inline bool WriteDefs(const std::string& folder, const char* sched, const char* gantt, const char* graph) {
  const char* texts[3] = {sched, gantt, graph};
  for (int i = 0; i < 3; ++i) {
    FILE* f = fopen((folder + "\\" + CQParamViewModel::PaneFile(i)).c_str(), "wb");
    if (f == nullptr) return false;
    fwrite(texts[i], 1, strlen(texts[i]), f);
    fclose(f);
  }
  return true;
}

}  // namespace paramviewtest
