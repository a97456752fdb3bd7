// A CUPS scheduler of the test's own: a private folder, a private socket, raw queues whose
// device appends every job to a file of the folder. It touches no queue of the system.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace printing_test {

// Runs a program with the arguments (no shell); returns its exit status, -1 when it could not
// run. Its output goes to the file when one is given, else nowhere.
int run_program(const std::vector<std::string>& arguments,
                const std::filesystem::path& output = "/dev/null");

class PrivateCupsScheduler {
 public:
  // Builds the folder and starts cupsd; the process's CUPS clients (libcups, lpadmin) then talk
  // to it. problem() says why when it did not come up.
  PrivateCupsScheduler();
  // Stops the scheduler by its own process id and removes the folder.
  ~PrivateCupsScheduler();
  PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
  PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

  const std::string& problem() const { return problem_; }
  const std::filesystem::path& folder() const { return folder_; }

  // A raw queue whose printer appends to capture(name).
  bool add_raw_queue(const std::string& name);
  // A queue with a driver of its own, for sheets: it takes PDF and hands it on to a printer that
  // appends to capture(name).
  bool add_sheet_queue(const std::string& name);
  // A raw queue whose printer reports it is out of paper at its first job and stops.
  bool add_paper_out_queue(const std::string& name);
  // Waits (up to 60 s) until the queue's printer is stopped.
  bool wait_until_stopped(const std::string& name) const;
  // Stops the queue's printer (it still takes jobs, and holds them), with the reason when one is
  // given.
  bool stop_queue(const std::string& name, const std::string& reason = {});
  // The queue refuses new jobs.
  bool reject_jobs(const std::string& name);
  std::filesystem::path capture(const std::string& name) const;
  // The bytes the queue's printer got, once at least that many have come (or after 60 s).
  std::string captured(const std::string& name, std::size_t at_least) const;
  // The value of each attribute of the last job the scheduler finished for the queue, as IPP
  // writes it ("iso_a4_210x297mm"); empty for an attribute the job has not.
  std::vector<std::string> last_job_attributes(const std::string& name,
                                               const std::vector<std::string>& attributes) const;
  // The names of the jobs the scheduler finished, for a queue, once at least that many have
  // finished (or after 60 s): the printer may have written its bytes before the scheduler
  // marks the job done.
  std::vector<std::string> completed_job_names(const std::string& name, std::size_t at_least) const;
  // The names of every job the scheduler has for the queue, held, waiting or finished, as they
  // stand now: a job is there from the moment it is made.
  std::vector<std::string> job_names(const std::string& name) const;

 private:
  bool write_configuration();
  bool wait_until_it_answers();

  std::filesystem::path folder_;
  std::string problem_;
  pid_t scheduler_ = -1;
};

}  // namespace printing_test
