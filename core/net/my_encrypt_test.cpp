#include "core/net/my_encrypt.h"

#include "core/net/base64.h"
#include "core/net/base64_code_func.h"
#include "core/net/des_encrypt.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"

#include <gtest/gtest.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstring>

namespace nuvrel {
namespace {

// The vectors below come from the openssl command line, e.g.
//   printf '12345678' | openssl enc -des-cbc -provider legacy -provider default
//     -K 3541334339453731 -iv 1234567890ABCDEF | base64
// under the configuration's built-in request key "5A3C9E71" and IV.
class MyEncryptTest : public ::testing::Test {
 protected:
  platform::ScopedConfig config_{platform::Config::defaults()};
  const std::string key_ = platform::Config::current().requestKey;
};

struct Vector {
  const char* plain;
  const char* base64;
};

TEST_F(MyEncryptTest, TextCipherMatchesOpensslVectors) {
  const Vector vectors[] = {
      {"12345678", "LeO6PaXYHv1O8szVQioSDw=="},  // a full block of padding
      {"1234567", "oPKtOd9rnkY="},
      {"", "NKfVQkyfB0g="},
      {"你好，世界", "QL390r2iSRytBPR9cTkNaw=="},
      {R"({"status":1,"errorMsg":"","data":{"memberId":7}})",
       "FTN2D5BeVZfv4/l4LlM4ejZl5w8mR72KMFfWzVOdxGkYtF88IJ5xdOesggTpTb1NXQZKjgIAbWo="},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.plain);
    EXPECT_EQ(MyEncrypt::encryptUseDES(v.plain, key_), v.base64);
    EXPECT_EQ(MyEncrypt::decryptUseDES(v.base64, key_), v.plain);
    EXPECT_EQ(MyEncrypt::decrypt(v.base64, key_), v.plain);
  }
  EXPECT_EQ(MyEncrypt::encryptUseDES("12345678", key_)->size(), 24u);
  auto seven = MyEncrypt::encryptUseDES("1234567", key_);
  EXPECT_EQ(seven->size(), 12u);
  EXPECT_EQ(seven->back(), '=');
}

// nettle's DES-CBC driven directly, as a second independent source of
// vectors. `pad` adds PKCS#7 padding; without it the length must be whole blocks.
std::string nettleCbc(std::string plain, const std::string& key, const std::string& iv, bool pad = true) {
  if (pad) {
    const size_t count = 8 - plain.size() % 8;
    plain.append(count, static_cast<char>(count));
  }
  des_ctx ctx;
  des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data()));
  uint8_t chain[8];
  std::memcpy(chain, iv.data(), 8);
  std::string out(plain.size(), '\0');
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), 8, chain, plain.size(),
              reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(plain.data()));
  return out;
}

TEST_F(MyEncryptTest, TextCipherMatchesNettleForEveryLengthUpToFourBlocks) {
  const std::string iv = platform::Config::current().requestIv;
  std::string plain;
  for (int length = 0; length <= 33; ++length) {
    SCOPED_TRACE(length);
    const std::string expected = base64::encode(nettleCbc(plain, key_, iv));
    EXPECT_EQ(MyEncrypt::encryptUseDES(plain, key_), expected);
    EXPECT_EQ(MyEncrypt::decryptUseDES(expected, key_), plain);
    plain.push_back(static_cast<char>('a' + length % 26));
  }
}

TEST_F(MyEncryptTest, OnlyTheFirstEightKeyBytesCountAndAShortKeyFails) {
  EXPECT_EQ(MyEncrypt::encryptUseDES("abc", key_ + "tail"), MyEncrypt::encryptUseDES("abc", key_));
  EXPECT_EQ(MyEncrypt::encryptUseDES("abc", "5A3C9E7"), std::nullopt);
  EXPECT_EQ(MyEncrypt::decryptUseDES("oPKtOd9rnkY=", "short"), std::nullopt);
}

TEST_F(MyEncryptTest, UndecipherableInputGivesNothing) {
  const std::string iv = platform::Config::current().requestIv;
  // Eight bytes without padding: the last plain byte 9 is not a valid pad.
  const std::string badPad = base64::encode(nettleCbc("1234567\x09", key_, iv, false));
  const std::string zeroPad = base64::encode(nettleCbc(std::string("1234567\0", 8), key_, iv, false));
  const std::string mixedPad = base64::encode(nettleCbc("123456\x01\x02", key_, iv, false));
  // Bytes that decipher with good padding but are not UTF-8.
  const std::string notUtf8 = *MyEncrypt::encryptUseDES("\xff\xfe\xfd", key_);
  const Vector bad[] = {
      {"bad base64", "LeO6PaXYHv1O8szVQioSDw=!"},
      {"blank inside", "LeO6PaXY Hv1O8szVQioSDw=="},
      {"not a multiple of 4", "LeO6PaXYHv1O8szVQioSDw="},
      {"7 cipher bytes", "AAAAAAAAAA=="},
      {"12 cipher bytes", "AAAAAAAAAAAAAAAA"},
      {"empty", ""},
      {"pad byte 9", badPad.c_str()},
      {"pad byte 0", zeroPad.c_str()},
      {"pad bytes differ", mixedPad.c_str()},
      {"wrong key's cipher", "cePT5xJHoX4="},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.plain);
    EXPECT_EQ(MyEncrypt::decryptUseDES(b.base64, key_), std::nullopt);
    EXPECT_EQ(MyEncrypt::decrypt(b.base64, key_), std::nullopt);
  }
  EXPECT_EQ(MyEncrypt::decryptUseDES(notUtf8, key_), std::nullopt);
  // The byte-level decipher does not read the bytes as text.
  EXPECT_EQ(MyEncrypt::decrypt(notUtf8, key_), "\xff\xfe\xfd");
}

TEST_F(MyEncryptTest, ShopCipherIsLowercaseHexUnderTheShopIv) {
  auto config = platform::Config::defaults();
  config.shopIv = "12345678";
  platform::ScopedConfig shop(config);
  // printf 13800138000 | openssl enc -des-cbc -K 6162636465666768 -iv 3132333435363738
  EXPECT_EQ(MyEncrypt::encryptShopUseDES("13800138000", "abcdefgh"), "9b9fe3921d15e64b94e159abfd340d50");
  EXPECT_EQ(MyEncrypt::encryptShopUseDES("13800138000", "abcdefghIJKLMNOP"), "9b9fe3921d15e64b94e159abfd340d50");
  EXPECT_EQ(MyEncrypt::encryptShopUseDES("13800138000", "abc"), std::nullopt);

  const struct {
    const char* hex;
    std::optional<std::string> plain;
  } inverse[] = {
      {"9b9fe3921d15e64b94e159abfd340d50", "13800138000"},
      {"9B9FE3921D15E64B94E159ABFD340D50", "13800138000"},
      {"9b 9f e3 92 1d 15 e6 4b 94 e1 59 ab fd 34 0d 50", "13800138000"},
      {" 9b9fE3921d15e64b94e159abfd340d50 ", "13800138000"},
      {"9b9fe3921d15e64b94e159abfd340d5", std::nullopt},   // odd length
      {"9b9fe3921d15e64b94e159abfd340d5g", std::nullopt},  // a letter beyond F
      {"9b9fe3921d15e64b94e159abfd340dG0", std::nullopt},
      {"9b9fe3921d15e64b", std::nullopt},                  // padding does not check out
      {"", std::nullopt},
  };
  for (const auto& c : inverse) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(MyEncrypt::decryptShopUseDES(c.hex, "abcdefgh"), c.plain);
  }
  // Chinese text round-trips through the configured shop IV too.
  auto cipher = MyEncrypt::encryptShopUseDES("中文测试", "abcdefgh");
  ASSERT_TRUE(cipher);
  EXPECT_EQ(MyEncrypt::decryptShopUseDES(*cipher, "abcdefgh"), "中文测试");
}

TEST(MyEncryptHexTest, HexHelpers) {
  const std::string bytes("\x0a\x00\xff\x10\x9b", 5);
  EXPECT_EQ(MyEncrypt::hexStringFromString(bytes), "0a00ff109b");
  EXPECT_EQ(MyEncrypt::parseByteArray2HexString(bytes), "0a00ff109b");
  EXPECT_EQ(MyEncrypt::parseByte2HexString(bytes), "0A00FF109B");
  EXPECT_EQ(MyEncrypt::stringToByte("0A 00 ff 10 9B"), bytes);
  EXPECT_EQ(MyEncrypt::stringToByte("0a0"), std::nullopt);
  EXPECT_EQ(MyEncrypt::stringToByte("0x"), std::nullopt);
  EXPECT_EQ(MyEncrypt::toByte("中"), "\xe4\xb8\xad");
}

TEST(MyEncryptEcbTest, EcbHelperIsUppercaseHex) {
  // printf hello | openssl enc -des-ecb -K 6162636465666768: the byte 10 is "0A" here.
  EXPECT_EQ(MyEncrypt::DESEncrypt("hello", "abcdefgh"), "48F8DDAC080A0698");
  EXPECT_EQ(MyEncrypt::DESEncrypt("hello", "abcdefg"), std::nullopt);
}

TEST_F(MyEncryptTest, HelperCiphersUseTheHelperKey) {
  // printf hello | openssl enc -des-cbc -K <"Nv7rEl2Q"> -iv <"20150716"> | base64
  EXPECT_EQ(DesEncrypt::shared().encrypt("hello"), "cePT5xJHoX4=");
  EXPECT_EQ(DesEncrypt::shared().decrypt("cePT5xJHoX4="), "hello");
  EXPECT_EQ(DesEncrypt::shared().encrypt(nullptr), std::nullopt);
  EXPECT_EQ(DesEncrypt::shared().decrypt(nullptr), std::nullopt);
  EXPECT_EQ(DesEncrypt::shared().decrypt("cePT5xJHoX4"), std::nullopt);
  auto chinese = DesEncrypt::shared().encrypt("社区快递柜");
  ASSERT_TRUE(chinese);
  EXPECT_EQ(DesEncrypt::shared().decrypt(chinese->c_str()), "社区快递柜");
  EXPECT_EQ(&DesEncrypt::shared(), &DesEncrypt::shared());

  // DES-ECB under the helper key; the decoder keys with the bundle identifier.
  EXPECT_EQ(Base64codeFunc::base64StringFromText("hello"), "FX6kCrGyC5U=");
  EXPECT_EQ(Base64codeFunc::base64StringFromText(""), "");
  platform::ScopedDeviceProfile profile(platform::DeviceProfile::phone375x667());
  ASSERT_EQ(platform::DeviceProfile::current().bundleIdentifier.substr(0, 8), "com.nuvr");
  // ... | openssl enc -des-ecb -K <"com.nuvr"> | base64
  const struct {
    const char* base64;
    std::optional<std::string> text;
  } decode[] = {
      {"eRRznh3vFOU=", "hello"},
      {"eRRznh3v\nFOU", "hello"},  // white space and "=" are skipped
      {" e R R z n h 3 v F O U = = = ", "hello"},
      {"", ""},
      {"eRRznh3vFOU*", std::nullopt},  // outside the alphabet
      {"eRRznh3vFOU=A", std::nullopt},  // a dangling single character
      {"FX6kCrGyC5U=", std::nullopt},   // the helper key's cipher fails the padding check
  };
  for (const auto& c : decode) {
    SCOPED_TRACE(c.base64);
    EXPECT_EQ(Base64codeFunc::textFromBase64String(c.base64), c.text);
  }
}

TEST(Base64Test, StrictDecoderAndEncoder) {
  const struct {
    const char* bytes;
    const char* text;
  } pairs[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="}};
  for (const auto& p : pairs) {
    EXPECT_EQ(base64::encode(p.bytes), p.text);
    EXPECT_EQ(base64::decode(p.text), p.bytes);
  }
  for (const char* bad : {"Zg=", "Zg===", "Z===", "====", "Zm=v", "Zm9v\n", "Zm9-", "Zm9_", "Z m9v", "Zg==Zg==",
                          // unused bits set: not what an encoder writes
                          "Zh==", "Zm9=", "+/9=", "LeareaIdrin="}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(base64::decode(bad), std::nullopt);
  }
}

TEST(MyEncryptDigestTest, Md5HexIsLowercaseDigest) {
  EXPECT_EQ(MyEncrypt::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MyEncrypt::md5Hex("123456"), "e10adc3949ba59abbe56e057f20f883e");
}

}  // namespace
}  // namespace nuvrel
