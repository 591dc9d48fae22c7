#pragma once

#include "platform/json/json_value.h"

#include <QString>

namespace varnette::veltrano::netease {

// One song object of NetEase's search answer as a unified song record.
json::Object mapSong(const json::Value& raw);
// The lyric answer as the unified lyric record ("lyric", "tlyric"; empty texts when absent).
json::Object mapLyric(const json::Object& response);
// The compact JSON text of the unified records of the songs.
QString encodeTunelinkList(const json::Array& songs);

} // namespace varnette::veltrano::netease
