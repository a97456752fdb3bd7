#include "app/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace app {
namespace {

struct SampleFile {
  const char* name;
  const char* bytes;
};

// A mailing list (record count, then ten fields a record: last name, street, first name, city,
// state code, ZIP code, a free field, class code, two free fields), the same members as a
// spreadsheet exports them, for the list import, a header and a message.
const SampleFile kSamples[] = {
    {"MEMBERS",
     " 3 \r\n"
     "\"ABBOTT\",\"12 ELM "
     "STREET\",\"RUTH\",\"SPRINGFIELD\",\"IL\",\"62701\",\"\",\"A\",\"\",\"\"\r\n"
     "\"BAKER\",\"400 MAIN ST\",\"JAMES\",\"PEORIA\",\"IL\",\"61602\",\"\",\"B\",\"\",\"\"\r\n"
     "\"CHEN\",\"7 LAKE ROAD\",\"LILY\",\"MADISON\",\"WI\",\"53703\",\"\",\"A\",\"\",\"\"\r\n"},
    {"MEMBERS.CSV",
     "First Name,Last Name,Street,City,State,ZIP,Email,Class\r\n"
     "RUTH,ABBOTT,12 ELM STREET,SPRINGFIELD,IL,62701,ruth@example.org,A\r\n"
     "JAMES,BAKER,400 MAIN ST,PEORIA,IL,61602,,B\r\n"
     "LILY,CHEN,7 LAKE ROAD,MADISON,WI,53703,lily@example.org,A\r\n"},
    {"SAMPLE.RPL",
     " 1 \r\n"
     "GARDEN CLUB,PO BOX 12,SPRINGFIELD IL 62701,,,,BULK RATE,U.S. POSTAGE,PAID,PERMIT NO 1\r\n"},
    {"SAMPLE.MSS",
     " 1 \r\n"
     "DEAR MEMBER,\r\n"
     "\r\n"
     "OUR SPRING PLANT SALE IS ON SATURDAY, APRIL 12,\r\n"
     "FROM 9 TO 3 AT THE COMMUNITY HALL.\r\n"
     "\r\n"
     "PLEASE BRING A FRIEND.\r\n"
     "\r\n"
     "THE GARDEN CLUB\r\n"
     "\r\n\r\n\r\n\r\n\r\n"},
};

// $VARIABLE/quillsender when the variable holds an absolute path, else ~/FALLBACK/quillsender.
std::filesystem::path xdg_folder(const char* variable, const std::filesystem::path& fallback) {
  if (const char* xdg = std::getenv(variable); xdg != nullptr && *xdg == '/')
    return std::filesystem::path(xdg) / "quillsender";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / fallback /
         "quillsender";
}

}  // namespace

std::filesystem::path user_data_folder() {
  return xdg_folder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path print_settings_file() {
  return user_data_folder() / "PRINTING.CFG";
}

std::filesystem::path last_job_file() {
  return xdg_folder("XDG_STATE_HOME", std::filesystem::path(".local") / "state") / "last-job.prn";
}

void prepare_user_data_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::exists(folder, ec)) return;
  if (!std::filesystem::create_directories(folder, ec)) return;
  for (const auto& sample : kSamples) {
    std::ofstream out(folder / sample.name, std::ios::binary);
    out << sample.bytes;
  }
}

}  // namespace app
