#include <gtest/gtest.h>

#include <sstream>

#include "core/logging/config.h"
#include "core/storage/storage_profiler.h"
#include "core/storage/storage_profiler_scopes.h"
#include "core/util/type_registry.h"
#include "log_capture.h"

namespace kavrik::core {
namespace {

class StorageProfilerTest : public testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    StorageProfiler::Reset();
  }
  void TearDown() override {
    StorageProfiler::Dispose();
    TypeRegistry::Instance().Unregister(logging::kStorageProfilerTypeName);
    LogCaptureTest::TearDown();
  }

  static ProfilerState State() { return StorageScopeManager::StorageScopeManagerInstance()->SaveState(); }
};

TEST_F(StorageProfilerTest, InactiveFacadeCountsNothing) {
  EXPECT_FALSE(StorageProfiler::IsEnabled());
  EXPECT_FALSE(StorageProfiler::TryActivate());
  std::istringstream in("abc");
  std::ostringstream out;
  StorageProfiler::RegisterStorageInputTransfer("/tmp/a", 10);
  StorageProfiler::RegisterStorageInputTransfer(in);
  StorageProfiler::RegisterStorageOutputTransfer(out);
  StorageProfiler::RegisterStorageOutputTransfer("/tmp/a", 10);
  EXPECT_FALSE(State().TotalTransferInfo.IsTransferDetected());
  EXPECT_TRUE(State().FileTransferInfos.empty());
  EXPECT_FALSE(StorageProfiler::GetStorageProfilingResult().has_value());
  EXPECT_FALSE(StorageProfiler::SaveState().has_value());
  EXPECT_FALSE(StorageRegistrationExecutor::Activated());
}

TEST_F(StorageProfilerTest, RegisteredByNameAndReportsItselfDisabled) {
  const auto& registry = TypeRegistry::Instance();
  EXPECT_FALSE(registry.TryGetProperty<bool>(logging::kStorageProfilerTypeName, "IsEnabled").has_value());
  RegisterStorageProfilerType();
  EXPECT_EQ(registry.TryGetProperty<bool>("kavrik::core::StorageProfiler", "IsEnabled"), false);
  using Registration = void(const std::string&, std::uint64_t);
  for (const char* method : {"RegisterStorageInputTransfer", "RegisterStorageOutputTransfer"}) {
    SCOPED_TRACE(method);
    const auto found = registry.TryResolveStaticMethod<Registration>("kavrik::core::StorageProfiler", method);
    ASSERT_TRUE(found.has_value());
    (*found)("/tmp/file", 5);
  }
  EXPECT_FALSE(State().TotalTransferInfo.IsTransferDetected());
}

TEST_F(StorageProfilerTest, ScopeManagerAccountsPerFileScopeAndTotal) {
  const auto manager = StorageScopeManager::StorageScopeManagerInstance();
  EXPECT_TRUE(StorageScopeManager::WasInstanceCreated());
  manager->RegisterOutput("/data/a.txt/", 100, "FileJobStorage", "Store");
  {
    StorageScope scope("load", 7);
    EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), 7u);
    {
      StorageScope inner("inner", 8);
      EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), 8u);
    }
    EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), 7u);
    manager->RegisterInput("/data/./a.txt", 40, "FileJobStorage", "Load");
    manager->RegisterInput("/data/b.txt", 10, "FileJobStorage", "Load");
  }
  EXPECT_FALSE(StorageScope::IsStorageScope());

  const ProfilerState state = manager->SaveState();
  const StorageTransferInfo& a = state.FileTransferInfos.at("/data/a.txt");
  EXPECT_EQ(a.OutputBytes(), 100u);
  EXPECT_EQ(a.InputBytesList(), std::vector<std::uint64_t>{40});
  EXPECT_EQ(a.TransferCallers(), (std::vector<std::string>{"FileJobStorage/Load", "FileJobStorage/Store"}));
  EXPECT_EQ(state.UsedScopeInfos.at(7).TransferInfo.InputBytes(), 50u);
  EXPECT_EQ(state.UsedScopeInfos.at(7).NumberOfCalls, 1u);
  EXPECT_EQ(state.TotalTransferInfo.InputTransfers(), 2u);

  EXPECT_EQ(
      manager->GetStorageProfilingResult().ToString(),
      "\nStorage Profiling Results:\n"
      "Total: output=100 bytes (1 transfers), input=50 bytes (2 transfers), output_average=100 bytes, "
      "input_average=25 bytes\n"
      "------------\nStorage transfer per places in code:\n"
      "Place: \"load\" output=0 bytes (0 transfers), input=50 bytes (2 transfers), output_average=0 bytes, "
      "input_average=25 bytes, calls=1\n"
      "Place: \"inner\" output=0 bytes (0 transfers), input=0 bytes (0 transfers), output_average=0 bytes, "
      "input_average=0 bytes, calls=1\n"
      "\n------------\nStorage transfer per files:\n"
      "File: \"/data/a.txt\" output=100 bytes (1 transfers), input=40 bytes (1 transfers), "
      "output_average=100 bytes, input_average=40 bytes\n"
      "File: \"/data/b.txt\" output=0 bytes (0 transfers), input=10 bytes (1 transfers), "
      "output_average=0 bytes, input_average=10 bytes\n");

  manager->Reset();
  EXPECT_FALSE(manager->SaveState().TotalTransferInfo.IsTransferDetected());
  manager->SetState(state);
  EXPECT_EQ(manager->SaveState().TotalTransferInfo.InputBytes(), 50u);
}

TEST_F(StorageProfilerTest, PathWithoutFullFormIsLoggedAndSkipped) {
  const auto manager = StorageScopeManager::StorageScopeManagerInstance();
  manager->RegisterInput("", 3, "T", "M");
  EXPECT_FALSE(manager->SaveState().TotalTransferInfo.IsTransferDetected());
  const auto entries = capture_->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, LogLevel::Error);
  EXPECT_EQ(entries[0].message, "Cannot get full path for ");
  EXPECT_TRUE(entries[0].exception);
}

TEST_F(StorageProfilerTest, DisposeReleasesTheManager) {
  const auto manager = StorageScopeManager::StorageScopeManagerInstance();
  manager->RegisterInput("/x", 1, "T", "M");
  StorageProfiler::Dispose();
  EXPECT_TRUE(manager->IsDisposed());
  manager->RegisterInput("/x", 1, "T", "M");
  EXPECT_FALSE(manager->SaveState().TotalTransferInfo.IsTransferDetected());
  EXPECT_NE(StorageScopeManager::StorageScopeManagerInstance(), manager);
}

}  // namespace
}  // namespace kavrik::core
