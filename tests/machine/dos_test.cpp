// The drives: DOS names, case, listings, faults, host errors and the safe replace of a file.
#include "machine/dos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/machine/failure_recorder.h"

namespace machine_test {
namespace {

using machine::Dos;
using machine::DosFile;
using machine::DosPath;
using machine::OpenMode;
namespace code = machine::code;
namespace fs = std::filesystem;

// Runs machine::Dos and DosFile against real host folders. A fixture test prepares host files
// directly through HostFolder, acts through Dos on drive C, then looks at the folder again to see
// what really happened. Failures reach a FailureRecorder, which notes the code and, unless a retry
// is armed, throws Abandoned; failure_of turns that into a number to compare, 0 meaning success.
// Members are built in order, so failures must stand before the handler and dos that use it, and
// the folder outlives dos. Derived fixtures add a table of drive faults and groups of files closed
// together, while plain tests check names, paths and error codes.
class DriveTest : public ::testing::Test {
 protected:
  DriveTest() { dos.map_drive('C', drive.path()); }

  // On success the returned DosFile is a temporary that is destroyed at once without a close, so
  // an output opened this way never replaces anything.
  int open_failure(const DosPath& path, OpenMode mode) {
    return handler.failure_of([&] { dos.open(path, mode); });
  }
  std::vector<std::string> listing(std::string_view pattern, std::string_view directory = "") {
    return dos.list('C', directory, pattern);
  }

  HostFolder drive;
  machine::Failures failures;
  FailureRecorder handler{failures};
  Dos dos{failures};
};

TEST(DosNameTest, AcceptsWhatDosAccepts) {
  // ABCDEFGH.EXT meets both limits exactly, eight characters and three. Lower case passes, and so
  // do bytes from 0x80 up.
  for (const char* name : {"A", "ABCDEFGH", "ABCDEFGH.EXT", "a.b", "INTAL", "X.RP", "!#$%&'()",
                           "-@^_`{}~", "\x80\xff.\xe9"}) {
    EXPECT_TRUE(machine::is_valid_dos_name(name)) << name;
  }
}

TEST(DosNameTest, RefusesWhatDosRefuses) {
  // The entries cover nine characters before the dot, four after it, nothing on one side of the
  // dot, a second dot, blanks, reserved signs and control bytes. The escape in "\x01X" ends where
  // it should only because X is no hex digit.
  for (const char* name :
       {"",   "ABCDEFGHI", "A.ABCD", ".RPL", "A.",   ".",   "..",  "A.B.C", "A B",
        " A", "A*",        "A?",     "A\"B", "A+",   "A,B", "A/B", "C:A",   "A;",
        "A<", "A=",        "A>",     "A[",   "A\\B", "A]",  "A|",  "\x01X", "A\x7f"}) {
    EXPECT_FALSE(machine::is_valid_dos_name(name)) << name;
  }
}

TEST(DosPathTest, TextHasOneBackslashForTheRoot) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((DosPath{'A', "", "INTAL"}.text()), "A:\\INTAL");
  EXPECT_EQ((DosPath{'C', "MAIL", "NAME.MSS"}.text()), "C:\\MAIL\\NAME.MSS");
}

TEST_F(DriveTest, BadFileNamesFailWith64AndReachNothing) {
  // The folder exists so that SUB/X and SUB\X would have a real place to land if a name were ever
  // taken as a path.
  fs::create_directory(drive.path() / "SUB");
  for (const char* name : {"..", "../OUT", "SUB/X", "SUB\\X", "C:X", "*.RPL", "A?", "TOOLONGNAME",
                           "NAME.LONG", "", "A B"}) {
    // Append creates a missing file, so a name wrongly let through would also show up in the
    // folder checks below.
    EXPECT_EQ(open_failure({'C', "", name}, OpenMode::kAppend), code::kBadFileName) << name;
  }
  EXPECT_EQ(drive.names(), std::vector<std::string>{"SUB"});
  EXPECT_TRUE(fs::is_empty(drive.path() / "SUB"));
}

TEST_F(DriveTest, BadOrMissingDirectoriesFailWith76) {
  // PLAIN.TXT gives the list a name that is valid and present but is a file, which must fail like
  // a missing directory.
  drive.write("PLAIN.TXT", "x");
  for (const char* directory :
       {"..", "../X", "A/B", "A\\B", "C:", "*", "TOOLONGDIR", "MISSING", "PLAIN.TXT", "A B"}) {
    // X.RPL is itself a valid name, so the failure can only come from the directory part.
    EXPECT_EQ(open_failure({'C', directory, "X.RPL"}, OpenMode::kAppend), code::kPathNotFound)
        << directory;
    EXPECT_EQ(handler.failure_of([&] { dos.list('C', directory, "*.*"); }), code::kPathNotFound)
        << directory;
  }
  EXPECT_EQ(drive.names(), std::vector<std::string>{"PLAIN.TXT"});
}

TEST_F(DriveTest, NamesMatchWithoutRegardToCase) {
  drive.write("mail/list.mss", "lower");
  // The drive letter, the directory and the file name all differ in case from what was mapped or
  // written.
  DosFile file = dos.open({'c', "MAIL", "LIST.MSS"}, OpenMode::kInput);
  EXPECT_EQ(file.read_line(), "lower");
  DosFile again = dos.open({'C', "Mail", "List.Mss"}, OpenMode::kInput);
  EXPECT_EQ(again.read_line(), "lower");
}

TEST_F(DriveTest, NewFilesAreCreatedUpperCase) {
  // An append to a missing name makes the file at once, while the output below takes its name only
  // at its close. Both must end in upper case.
  dos.open({'C', "", "new.rpl"}, OpenMode::kAppend).close();
  DosFile output = dos.open({'C', "", "Other.Mss"}, OpenMode::kOutput);
  output.write_line("x");
  output.close();
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"NEW.RPL", "OTHER.MSS"}));
}

TEST_F(DriveTest, ReplacingAFileKeepsItsHostName) {
  drive.write("old.rpl", "old");
  // OLD.RPL finds the host's old.rpl, and the new contents must go back under that spelling.
  // Creating OLD.RPL instead would change the name or leave two files.
  DosFile file = dos.open({'C', "", "OLD.RPL"}, OpenMode::kOutput);
  file.write("new");
  file.close();
  EXPECT_EQ(drive.names(), std::vector<std::string>{"old.rpl"});
  EXPECT_EQ(drive.read("old.rpl"), "new");
}

TEST_F(DriveTest, OfNamesDifferingInCaseTheUpperCaseOneIsTaken) {
  // On a host that tells case apart these are three files sharing one DOS name. The contents show
  // which one was opened, and the listing must give the shared name once.
  drive.write("a.txt", "lower");
  drive.write("A.txt", "mixed");
  drive.write("A.TXT", "upper");
  EXPECT_EQ(dos.open({'C', "", "a.txt"}, OpenMode::kInput).read_line(), "upper");
  EXPECT_EQ(listing("*.*"), std::vector<std::string>{"A.TXT"});
}

TEST_F(DriveTest, ListingsMatchDosPatterns) {
  // E.RPLX, toolongname.rpl, .hidden.rpl and F G.RPL are not valid DOS names, so no pattern below
  // may show them, not even *.*.
  for (const char* name : {"A.RPL", "b.rpl", "C.MSS", "INTAL", "readme", "D.RP", "E.RPLX",
                           "toolongname.rpl", ".hidden.rpl", "F G.RPL"}) {
    drive.write(name, "");
  }
  // The name fits *.RPL, but listings give files only.
  fs::create_directory(drive.path() / "SUB.RPL");
  using Names = std::vector<std::string>;
  EXPECT_EQ(listing("*.RPL"), (Names{"A.RPL", "B.RPL"}));
  EXPECT_EQ(listing("*.rpl"), (Names{"A.RPL", "B.RPL"}));
  // A dot followed by a blank asks for names without an extension, so INTAL and README match and
  // A.RPL does not.
  EXPECT_EQ(listing("*. "), (Names{"INTAL", "README"}));
  EXPECT_EQ(listing("*.*"), (Names{"A.RPL", "B.RPL", "C.MSS", "D.RP", "INTAL", "README"}));
  // D.RP is included, so a question mark at the end of the extension also matches no character at
  // all.
  EXPECT_EQ(listing("?.RP?"), (Names{"A.RPL", "B.RPL", "D.RP"}));
  EXPECT_EQ(listing("INT*"), (Names{"INTAL"}));
  // The extension must match as a whole: MS does not take C.MSS. Finding nothing is an empty list,
  // not a failure.
  EXPECT_EQ(listing("*.MS"), Names{});
}

TEST_F(DriveTest, ListingsOfADirectoryBelowTheRoot) {
  drive.write("Mail/LIST1", "");
  drive.write("Mail/list2", "");
  drive.write("Mail/X.MSS", "");
  // ROOT has no extension and would match the pattern too, so it shows up if the directory is
  // ignored.
  drive.write("ROOT", "");
  EXPECT_EQ(dos.list('C', "MAIL", "*. "), (std::vector<std::string>{"LIST1", "LIST2"}));
}

TEST_F(DriveTest, DirectoriesOfSeveralLevels) {
  drive.write("club/2027/LIST1", "first");
  drive.write("club/2027/x.mss", "");
  drive.write("club/LIST0", "");
  EXPECT_EQ(dos.list('C', "CLUB\\2027", "*. "), std::vector<std::string>{"LIST1"});
  EXPECT_EQ(dos.open({'C', "Club\\2027", "list1"}, OpenMode::kInput).read_line(), "first");
  // The existing host folders keep their lower-case spelling; only the newly made file name is
  // upper case.
  dos.open({'C', "CLUB\\2027", "NEW.MSS"}, OpenMode::kAppend).close();
  EXPECT_TRUE(drive.exists("club/2027/NEW.MSS"));
  EXPECT_EQ((DosPath{'C', "CLUB\\2027", "NEW.MSS"}.text()), "C:\\CLUB\\2027\\NEW.MSS");
  // Every level must be a DOS name that is there, as a directory.
  for (const char* directory : {"\\CLUB", "CLUB\\", "CLUB\\\\2027", "CLUB\\MISSING", "CLUB\\LIST0",
                                "CLUB\\2027\\..", "CLUB\\2027\\TOOLONGDIR", "\\"}) {
    // A leading, trailing or doubled backslash makes an empty level and fails. So does a lone
    // backslash: the root is written as an empty directory. CLUB\LIST0 fails because its last
    // level is a file.
    EXPECT_EQ(open_failure({'C', directory, "X.RPL"}, OpenMode::kAppend), code::kPathNotFound)
        << directory;
  }
}

// Host names in UTF-8 are the code page 437 letters they spell; names the machine creates go
// to the host in UTF-8.
TEST_F(DriveTest, HostNamesInUtf8AreTheirCodePage437Letters) {
  drive.write("\xC3\x89.MSS", "e acute");  // "É.MSS"
  drive.write("caf\xC3\xA9.mss", "");      // "café.mss"
  drive.write("\x90OLD.MSS", "");          // not UTF-8: byte 144 as DOS wrote it
  // Raising to upper case leaves é as byte 0x82; it does not become É, 0x90. The order is by
  // unsigned byte, so C (0x43) comes before 0x90, and a dot (0x2E) before O (0x4F).
  EXPECT_EQ(listing("*.MSS"), (std::vector<std::string>{"CAF\x82.MSS", "\x90.MSS", "\x90OLD.MSS"}));
  EXPECT_EQ(dos.open({'C', "", "\x90.mss"}, OpenMode::kInput).read_line(), "e acute");
  DosFile created = dos.open({'C', "", "\x90T\x90.MSS"}, OpenMode::kOutput);
  created.write_line("summer");
  created.close();
  EXPECT_EQ(drive.read("\xC3\x89T\xC3\x89.MSS"), "summer\r\n");
  // Directory names are translated like file names. The empty list shows that the folder was
  // found, since an unknown directory would fail with 76.
  fs::create_directory(drive.path() / "\xC3\x89T\xC3\x89");
  EXPECT_EQ(dos.list('C', "\x90T\x90", "*.*"), std::vector<std::string>{});
}

// A folder the host does not let the user write in is a write-protected disk: what reads works,
// what writes fails with 70.
TEST_F(DriveTest, AReadOnlyFolderIsAWriteProtectedDisk) {
  drive.write("INTAL.MSS", "");
  drive.write("OLD.MSS", "kept");
  fs::permissions(drive.path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Some users, root among them, may write whatever the permission bits say, and then the test
  // could prove nothing. So it asks the host instead of relying on the bits just removed.
  const bool writable = ::access(drive.path().c_str(), W_OK) == 0;
  if (writable) {
    // The write bit comes back before the skip so that HostFolder can delete the files in its
    // destructor.
    fs::permissions(drive.path(), fs::perms::owner_write, fs::perm_options::add);
    GTEST_SKIP() << "this user writes in read-only folders (the command-line test covers it)";
  }
  EXPECT_EQ(listing("*.MSS"), (std::vector<std::string>{"INTAL.MSS", "OLD.MSS"}));
  EXPECT_EQ(dos.open({'C', "", "OLD.MSS"}, OpenMode::kInput).read_line(), "kept");
  // Only the folder lost its write bits, not INTAL.MSS. The append may open, but its first write
  // must still fail with 70.
  DosFile placeholder = dos.open({'C', "", "INTAL.MSS"}, OpenMode::kAppend);
  EXPECT_EQ(handler.failure_of([&] { placeholder.write("x"); }), code::kWriteProtected);
  EXPECT_EQ(open_failure({'C', "", "NEW.MSS"}, OpenMode::kAppend), code::kWriteProtected);
  // Replacing fails at the open already, since the new text is written to a second file beside the
  // old one and the folder takes no new file.
  EXPECT_EQ(open_failure({'C', "", "OLD.MSS"}, OpenMode::kOutput), code::kWriteProtected);
  // Without this the HostFolder destructor could not remove the files.
  fs::permissions(drive.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(drive.read("OLD.MSS"), "kept");
}

TEST_F(DriveTest, DrivesWithoutADiskFailWith71) {
  // A second Dos on the same failures object, so its failures reach the same handler.
  Dos other(failures);
  other.map_drive('B', drive.path() / "missing");
  // write returns the full path of the file, so E is mapped to something that exists but is no
  // folder. B points to nothing, and D is never mapped.
  other.map_drive('E', drive.write("NOTAFOLD", "a file, not a folder"));
  for (char letter : {'B', 'D', 'E'}) {
    EXPECT_EQ(handler.failure_of([&] {
      other.open({letter, "", "X"}, OpenMode::kInput);
    }),
              code::kDriveNotReady);
    EXPECT_EQ(handler.failure_of([&] {
      other.open({letter, "", "X"}, OpenMode::kAppend);
    }),
              code::kDriveNotReady);
    EXPECT_EQ(handler.failure_of([&] { other.list(letter, "", "*.*"); }), code::kDriveNotReady);
  }
  // The append attempts on B must not have made the missing folder.
  EXPECT_FALSE(fs::exists(drive.path() / "missing"));
}

TEST_F(DriveTest, MissingFilesFailWith53) {
  EXPECT_EQ(open_failure({'C', "", "NONE.MSS"}, OpenMode::kInput), code::kFileNotFound);
}

TEST_F(DriveTest, DirectoriesAreNoFiles) {
  fs::create_directory(drive.path() / "SUB.MSS");
  // Neither reading, replacing nor appending may treat the directory as a missing file: the code
  // is 75, not 53, and nothing is created in its place.
  for (OpenMode mode : {OpenMode::kInput, OpenMode::kOutput, OpenMode::kAppend})
    EXPECT_EQ(open_failure({'C', "", "SUB.MSS"}, mode), code::kPathFileAccess);
}

TEST_F(DriveTest, LinksLeadingOutsideTheDriveFailWith75) {
  HostFolder outside;
  const fs::path secret = outside.write("SECRET.TXT", "secret");
  fs::create_symlink(secret, drive.path() / "LINK.TXT");
  fs::create_directory_symlink(outside.path(), drive.path() / "OUT");
  // The target does not exist, so a check that follows the link would see no file, and an output
  // or append could then create NEW.TXT outside the drive. The open must fail with 75 instead.
  fs::create_symlink(outside.path() / "NEW.TXT", drive.path() / "DANGLE.TXT");
  drive.write("IN.TXT", "inside");
  // A link is not refused for being a link: this one ends inside the drive and must list and open
  // as usual.
  fs::create_symlink(drive.path() / "IN.TXT", drive.path() / "INLINK.TXT");

  for (OpenMode mode : {OpenMode::kInput, OpenMode::kOutput, OpenMode::kAppend}) {
    EXPECT_EQ(open_failure({'C', "", "LINK.TXT"}, mode), code::kPathFileAccess);
    EXPECT_EQ(open_failure({'C', "", "DANGLE.TXT"}, mode), code::kPathFileAccess);
    EXPECT_EQ(open_failure({'C', "OUT", "SECRET.TXT"}, mode), code::kPathFileAccess);
  }
  EXPECT_EQ(handler.failure_of([&] { dos.list('C', "OUT", "*.*"); }), code::kPathFileAccess);
  // Links that lead outside are left out without a failure, although opening them fails.
  EXPECT_EQ(listing("*.TXT"), (std::vector<std::string>{"IN.TXT", "INLINK.TXT"}));
  EXPECT_EQ(dos.open({'C', "", "INLINK.TXT"}, OpenMode::kInput).read_line(), "inside");
  // No attempt above may have created or changed anything on the other side of the links.
  EXPECT_EQ(outside.names(), std::vector<std::string>{"SECRET.TXT"});
  EXPECT_EQ(outside.read("SECRET.TXT"), "secret");
}

TEST(HostErrorTest, EveryHostErrorHasOneCode) {
  // On POSIX hosts, creating a file in a folder without write permission gives EACCES, which
  // becomes 75 here, so the 70 expected for a read-only folder needs a check of its own. An errno
  // of 0 still gives a code, 57.
  const std::pair<int, int> cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75},       {EPERM, 75}, {EROFS, 70}, {ENOSPC, 61},
      {EMFILE, 67}, {ENFILE, 67},  {ENAMETOOLONG, 64}, {EIO, 57},   {EBUSY, 57}, {0, 57}};
  for (const auto& [error_number, failure_code] : cases)
    EXPECT_EQ(machine::failure_code_for_errno(error_number), failure_code) << error_number;
}

TEST(FailureMeaningTest, KnownAndUnknownCodes) {
  EXPECT_EQ(machine::failure_meaning(62), "input past end");
  EXPECT_EQ(machine::failure_meaning(70), "permission denied / write protected");
  EXPECT_EQ(machine::failure_meaning(5), "illegal function call");
  // Codes without a text, 0 and 99 here, share one fallback.
  EXPECT_EQ(machine::failure_meaning(0), "unprintable error");
  EXPECT_EQ(machine::failure_meaning(99), "unprintable error");
}

// Each drive fault against each kind of operation: the code it fails with, or 0.
struct FaultCase {
  // The code handed to set_fault; the fields after it are the expected results.
  int fault;
  // The table fills these by position, so their order must stay in step with the FaultCase rows
  // below.
  int open_input, open_output, append_existing, append_new, list, read, write;
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// case would print as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << "drive fault " << c.fault;
}

class DriveFaultTest : public DriveTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DriveFaultTest, FailsTheOperationsOfItsKind) {
  const FaultCase& expected = GetParam();
  drive.write("OLD.TXT", "line\r\n");
  // Both files are opened before the fault is set, since some faults refuse the open itself. The
  // read and write checks thus meet a fault that arrives while files are open.
  DosFile reader = dos.open({'C', "", "OLD.TXT"}, OpenMode::kInput);
  DosFile writer = dos.open({'C', "", "LOG.TXT"}, OpenMode::kAppend);
  // The lower-case letter must reach the drive mapped as C.
  dos.set_fault('c', expected.fault);

  EXPECT_EQ(open_failure({'C', "", "OLD.TXT"}, OpenMode::kInput), expected.open_input);
  EXPECT_EQ(open_failure({'C', "", "OLD.TXT"}, OpenMode::kOutput), expected.open_output);
  EXPECT_EQ(open_failure({'C', "", "NEW.TXT"}, OpenMode::kOutput), expected.open_output);
  EXPECT_EQ(open_failure({'C', "", "OLD.TXT"}, OpenMode::kAppend), expected.append_existing);
  // Appending to a missing file has to create it, so on a write-protected disk it fails at the
  // open, while an append to an existing file fails only when it writes.
  EXPECT_EQ(open_failure({'C', "", "NEW2.TXT"}, OpenMode::kAppend), expected.append_new);
  EXPECT_EQ(handler.failure_of([&] { dos.list('C', "", "*.*"); }), expected.list);
  EXPECT_EQ(handler.failure_of([&] { reader.read_line(); }), expected.read);
  EXPECT_EQ(handler.failure_of([&] { writer.write("x"); }), expected.write);

  dos.close_all();
  EXPECT_EQ(drive.read("OLD.TXT"), "line\r\n");
  EXPECT_FALSE(drive.exists("NEW.TXT"));
  EXPECT_FALSE(drive.exists("NEW2.TXT"));
  // LOG.TXT was created by the append before the fault, so it exists, but the failed write must
  // have left no byte in it.
  EXPECT_EQ(drive.read("LOG.TXT"), "");
}

// Row 70 reads in field order: input 0, output 70, append to an existing file 0, append to a new
// one 70, list 0, read 0, write 70. Only what changes the disk fails. Faults 71 and 72 stop every
// operation.
INSTANTIATE_TEST_SUITE_P(Faults, DriveFaultTest,
                         ::testing::Values(FaultCase{70, 0, 70, 0, 70, 0, 0, 70},
                                           FaultCase{71, 71, 71, 71, 71, 71, 71, 71},
                                           FaultCase{72, 72, 72, 72, 72, 72, 72, 72}));

// A full disk opens, lists and reads as ever, and takes no byte: a file being replaced keeps its
// old contents, and a new one is not made.
TEST_F(DriveTest, AFullDiskFailsEveryWriteOfAByte) {
  drive.write("OLD.MSS", " 1 \r\nold\r\n");
  dos.set_fault('C', code::kDiskFull);
  EXPECT_EQ(listing("*.*"), std::vector<std::string>{"OLD.MSS"});
  DosFile reader = dos.open({'C', "", "OLD.MSS"}, OpenMode::kInput);
  EXPECT_EQ(reader.read_line(), " 1 ");
  for (const char* name : {"OLD.MSS", "NEW.MSS"}) {
    DosFile writer = dos.open({'C', "", name}, OpenMode::kOutput);
    // An empty text needs no room, so it must pass; the number after it is the first thing to need
    // a byte.
    writer.write("");
    EXPECT_EQ(handler.failure_of([&] { writer.write_number(1); }), code::kDiskFull);
    // Even an empty line fails, because its CR LF takes two bytes.
    EXPECT_EQ(handler.failure_of([&] { writer.write_line(); }), code::kDiskFull);
  }
  // An empty placeholder takes no byte, so it is made even on the full disk, unlike NEW.MSS, whose
  // writer was dropped unclosed.
  DosFile placeholder = dos.open({'C', "", "INTAL"}, OpenMode::kAppend);
  placeholder.close();
  EXPECT_EQ(drive.read("OLD.MSS"), " 1 \r\nold\r\n");
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"INTAL", "OLD.MSS"}));
  EXPECT_EQ(drive.read("INTAL"), "");
}

TEST_F(DriveTest, AppendOnAWriteProtectedDiskFailsAtTheFirstWrite) {
  drive.write("INTAL", "kept");
  dos.set_fault('C', code::kWriteProtected);
  DosFile file = dos.open({'C', "", "INTAL"}, OpenMode::kAppend);
  EXPECT_EQ(handler.failure_of([&] { file.write_line("more"); }), code::kWriteProtected);
  // Not wrapped in failure_of: a failure here would throw and end the test, so closing after a
  // failed write must go through.
  file.close();
  EXPECT_EQ(drive.read("INTAL"), "kept");
}

TEST_F(DriveTest, AppendKeepsWhatIsThereAndCreatesAnEmptyPlaceholder) {
  drive.write("INTAL.RPL", "old\r\n");
  DosFile file = dos.open({'C', "", "INTAL.RPL"}, OpenMode::kAppend);
  file.write_line("new");
  file.close();
  dos.open({'C', "", "INTAL.MSS"}, OpenMode::kAppend).close();
  EXPECT_EQ(drive.read("INTAL.RPL"), "old\r\nnew\r\n");
  EXPECT_TRUE(drive.exists("INTAL.MSS"));
  EXPECT_EQ(drive.read("INTAL.MSS"), "");
}

TEST_F(DriveTest, WritesTextLinesAndNumbers) {
  DosFile file = dos.open({'C', "", "H.RPL"}, OpenMode::kOutput);
  // A number is written with a place for its sign in front and a blank behind: 1 becomes " 1 " and
  // -2.5 becomes "-2.5 ".
  file.write_number(1);
  file.write_line();
  // Text goes out as it is: no quotes around the comma and no line end, so the C below joins it as
  // A,BC.
  file.write("A,B");
  file.write_line("C");
  file.write_number(-2.5);
  file.close();
  EXPECT_EQ(drive.read("H.RPL"), " 1 \r\nA,BC\r\n-2.5 ");
}

TEST_F(DriveTest, AnAbandonedWriteLeavesTheOldFileAsItWas) {
  drive.write("NAME.MSS", "old\r\n");
  {
    // The block ends without a close, and the destructor must then drop the new text. Only close
    // or close_together puts it in place.
    DosFile file = dos.open({'C', "", "NAME.MSS"}, OpenMode::kOutput);
    file.write_line("half");
    // The unfinished file is in the host folder but must not appear in a DOS listing.
    EXPECT_EQ(listing("*.*"), std::vector<std::string>{"NAME.MSS"});
    EXPECT_EQ(drive.names().size(), 2u) << "the new text waits beside the old file";
    EXPECT_EQ(drive.read("NAME.MSS"), "old\r\n");
  }
  EXPECT_EQ(drive.names(), std::vector<std::string>{"NAME.MSS"});
  EXPECT_EQ(drive.read("NAME.MSS"), "old\r\n");

  DosFile file = dos.open({'C', "", "NAME.MSS"}, OpenMode::kOutput);
  file.write_line("half");
  // close_all gives outputs up instead of finishing them. The DosFile outlives it and from then on
  // counts as closed, hence 52 below.
  dos.close_all();
  EXPECT_EQ(drive.names(), std::vector<std::string>{"NAME.MSS"});
  EXPECT_EQ(drive.read("NAME.MSS"), "old\r\n");
  EXPECT_EQ(handler.failure_of([&] { file.close(); }), code::kBadFileNumber);
}

TEST_F(DriveTest, AnAbandonedNewFileLeavesNothing) {
  {
    DosFile file = dos.open({'C', "", "NEW.MSS"}, OpenMode::kOutput);
    file.write_line("half");
  }
  // With no earlier file to keep, the folder must be empty; an unfinished file left behind would
  // show here.
  EXPECT_TRUE(drive.names().empty());
}

TEST_F(DriveTest, ClosedFilesFailWith52AndWrongUseWith54) {
  drive.write("IN.TXT", "a\r\n");
  DosFile input = dos.open({'C', "", "IN.TXT"}, OpenMode::kInput);
  DosFile output = dos.open({'C', "", "OUT.TXT"}, OpenMode::kOutput);
  EXPECT_EQ(dos.open_file_count(), 2);
  // Use in the wrong direction fails with 54 but leaves the file open, as the count of 1 after a
  // single close shows.
  EXPECT_EQ(handler.failure_of([&] { input.write("x"); }), code::kBadFileMode);
  EXPECT_EQ(handler.failure_of([&] { output.read_item(); }), code::kBadFileMode);
  EXPECT_EQ(handler.failure_of([&] { output.read_line(); }), code::kBadFileMode);

  input.close();
  EXPECT_FALSE(input.is_open());
  EXPECT_EQ(dos.open_file_count(), 1);
  EXPECT_EQ(handler.failure_of([&] { input.read_line(); }), code::kBadFileNumber);

  dos.close_all();
  EXPECT_FALSE(output.is_open());
  EXPECT_EQ(dos.open_file_count(), 0);
  EXPECT_EQ(handler.failure_of([&] { output.write("x"); }), code::kBadFileNumber);
  // The recorder keeps every failure in order: three wrong uses, then a read and a write on closed
  // files.
  EXPECT_EQ(handler.codes, (std::vector<int>{54, 54, 54, 52, 52}));
}

TEST_F(DriveTest, ARetryPerformsTheFailedStepAgain) {
  // The callback runs inside on_failure, which then returns instead of throwing, and Dos takes the
  // return as a request to try again. The second attempt finds LATE.MSS.
  handler.retry(1, [&] { drive.write("LATE.MSS", "here\r\n"); });
  DosFile file = dos.open({'C', "", "LATE.MSS"}, OpenMode::kInput);
  EXPECT_EQ(handler.codes, std::vector<int>{code::kFileNotFound});
  EXPECT_EQ(file.read_line(), "here");

  // The retry is armed before the fault is set. The listing fails once with 71, the callback
  // clears the fault with 0, and the second attempt succeeds.
  handler.retry(1, [&] { dos.set_fault('C', 0); });
  dos.set_fault('C', code::kDriveNotReady);
  EXPECT_EQ(dos.list('C', "", "*.MSS"), std::vector<std::string>{"LATE.MSS"});
  EXPECT_EQ(handler.codes, (std::vector<int>{code::kFileNotFound, code::kDriveNotReady}));
}

TEST_F(DriveTest, FailuresCarryTheLocationOfTheStep) {
  // The check at the end compares with __LINE__ - 4, so the open call must stay exactly four lines
  // above it; a line added or removed between the two breaks the test.
  int location = 0;
  try {
    dos.open({'C', "", "NONE"}, OpenMode::kInput);
  } catch (const Abandoned& abandoned) {
    location = abandoned.failure.location;
  }
  EXPECT_EQ(location, __LINE__ - 4);
}

}  // namespace
}  // namespace machine_test

namespace machine_test {
namespace {

// ---- files kept by their host names ----

TEST_F(DriveTest, HostNamesListAndOpenTheFilesTodaysToolsMade) {
  drive.write("club_libre.csv", "a,b\r\n");
  drive.write("MEMBERS.CSV", "c\r\n");
  drive.write("Shop.Csv", "d\r\n");
  // A leading dot keeps a file out of host-name listings, and opening it by name fails with 64
  // even though it exists.
  drive.write(".unfinished.csv", "e\r\n");
  drive.write("notes.txt", "f\r\n");
  // HostFolder creates the parent, so folder.csv becomes a directory whose name fits the ending.
  drive.write("folder.csv/inside.csv", "g\r\n");
  // The ending matches in any case and names keep their host spelling. The order ignores case too:
  // by byte value MEMBERS.CSV would come before club_libre.csv.
  EXPECT_EQ(dos.list_host_names('C', "", ".csv"),
            (std::vector<std::string>{"club_libre.csv", "MEMBERS.CSV", "Shop.Csv"}));
  DosFile file = dos.open_host_file('C', "", "club_libre.csv");
  EXPECT_EQ(file.read_rest(), "a,b\r\n");
  file.close();
  struct Case {
    std::string name;
    int code;
  };
  for (const Case& c : {Case{"none.csv", code::kFileNotFound}, Case{"../x.csv", code::kBadFileName},
                        Case{".unfinished.csv", code::kBadFileName},
                        Case{"folder.csv", code::kPathFileAccess}, Case{"", code::kBadFileName}})
    EXPECT_EQ(handler.failure_of([&] { dos.open_host_file('C', "", c.name); }), c.code) << c.name;
  dos.set_fault('C', code::kDriveNotReady);
  EXPECT_EQ(handler.failure_of([&] { dos.list_host_names('C', "", ".csv"); }),
            code::kDriveNotReady);
}

// ---- files closed together ----

class TogetherTest : public DriveTest {
 protected:
  // Returns the files still open, each holding "new " and its name, none in its place yet. If a
  // write fails, Abandoned passes through here and the vector's destructor drops the files opened
  // so far.
  std::vector<DosFile> written(const std::vector<std::string>& names) {
    std::vector<DosFile> files;
    for (const std::string& name : names) {
      files.push_back(dos.open({'C', {}, name}, OpenMode::kOutput));
      files.back().write("new " + name);
    }
    return files;
  }
};

TEST_F(TogetherTest, FilesClosedTogetherAllTakeTheirNames) {
  drive.write("PART1", "old PART1");
  auto files = written({"PART1", "PART2", "PART3"});
  // Until then each is written beside its place, and the old file stays.
  const auto names = drive.names();
  // Unfinished files are recognised by their leading dot.
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& name) { return name.starts_with("."); }),
            3);
  EXPECT_EQ(drive.read("PART1"), "old PART1");
  std::size_t failing = 99;
  dos.close_together(files, failing);
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"PART1", "PART2", "PART3"}));
  for (const char* name : {"PART1", "PART2", "PART3"})
    EXPECT_EQ(drive.read(name), std::string("new ") + name);
  EXPECT_EQ(dos.open_file_count(), 0);
  for (const DosFile& file : files) EXPECT_FALSE(file.is_open());
}

// A file that cannot take its name stops them all: the files taken before it give their names
// back to the earlier files, and nothing new is left.
TEST_F(TogetherTest, WhenOneCannotTakeItsNameNoneDoesAndTheEarlierFilesStay) {
  drive.write("PART1", "old PART1");
  drive.write("PART3", "old PART3");
  {
    // Written while PART2 is still free: a directory already there would make the open itself fail
    // with 75, before close_together is reached.
    auto files = written({"PART1", "PART2", "PART3"});
    // Something takes the second file's place meanwhile.
    std::filesystem::create_directory(drive.path() / "PART2");
    std::size_t failing = 99;
    EXPECT_EQ(handler.failure_of([&] { dos.close_together(files, failing); }),
              code::kPathFileAccess);
    // The position counts from 0, so 1 is PART2. The starting value 99 is no valid position and
    // shows that the call really set it.
    EXPECT_EQ(failing, 1u);
  }
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"PART1", "PART2", "PART3"}));
  EXPECT_EQ(drive.read("PART1"), "old PART1");
  EXPECT_EQ(drive.read("PART3"), "old PART3");
  EXPECT_TRUE(std::filesystem::is_directory(drive.path() / "PART2"));
  EXPECT_EQ(dos.open_file_count(), 0);

  // Asked again once the place is free, the same files all take their names.
  std::filesystem::remove(drive.path() / "PART2");
  auto files = written({"PART1", "PART2"});
  std::filesystem::create_directory(drive.path() / "PART2");
  // The directory is removed from inside the failure handler, and close_together then tries again
  // with the same files and the text they already hold.
  handler.retry(1, [&] { std::filesystem::remove(drive.path() / "PART2"); });
  std::size_t failing = 99;
  dos.close_together(files, failing);
  EXPECT_EQ(drive.read("PART1"), "new PART1");
  EXPECT_EQ(drive.read("PART2"), "new PART2");
  // PART3 is the old file from the first half; it was not in this group.
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"PART1", "PART2", "PART3"}));
}

TEST_F(TogetherTest, AFullDiskFailsTheFirstWriteAndLeavesNothing) {
  drive.write("PART1", "old PART1");
  dos.set_fault('C', code::kDiskFull);
  // The open succeeds on a full disk, so it is the write inside written that throws, before PART2
  // is reached.
  EXPECT_EQ(handler.failure_of([&] { written({"PART1", "PART2"}); }), code::kDiskFull);
  EXPECT_EQ(drive.names(), (std::vector<std::string>{"PART1"}));
  EXPECT_EQ(drive.read("PART1"), "old PART1");
}

}  // namespace
}  // namespace machine_test
